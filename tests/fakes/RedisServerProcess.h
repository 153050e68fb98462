/*
 * Runs a private redis-server child for a test. Start finds the binary on PATH, takes a free
 * loopback port, and forks and execs the server with nothing saved to disk and a password
 * required. It then polls with hiredis until the server answers, retrying a failed attempt on a
 * fresh port up to five times. The destructor terminates and reaps the child.
 */
#pragma once

#include <hiredis/hiredis.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// A redis-server of the test's own on a free port of loopback (or of the
// address given), keeping nothing on disk and asking for a password; stopped
// with the object.
class RedisServerProcess
{
public:
    static constexpr const char* kPassword = "test-lobby-password";

    ~RedisServerProcess() { Stop(); }

    // False with the reason when no redis-server can be started here.
    bool Start(const std::string& folder, std::string& reason, const std::string& bindAddress = "127.0.0.1")
    {
        m_host = bindAddress;
        if (!IsInstalled())
        {
            reason = "redis-server is not installed; the Redis back end is not tested here";
            return false;
        }
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // The port is probed on loopback whatever bindAddress is, and is only likely free:
            // another process can take it before the server binds, which is why attempts repeat.
            m_port = FreePort();
            if (m_port == 0)
                continue;
            const std::string port = std::to_string(m_port);
            m_pid = fork();
            if (m_pid == 0)
            {
                // In the child, server output goes to /dev/null; _exit(127) runs only if execlp
                // fails, and the parent then sees the exit while polling.
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", m_host.c_str(),
                       "--save", "", "--appendonly", "no", "--dir", folder.c_str(), "--requirepass",
                       kPassword, "--daemonize", "no", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (m_pid > 0 && WaitUntilAnswering())
                return true;
            Stop();
        }
        reason = "redis-server did not start on a loopback port";
        return false;
    }

    std::string Address() const { return m_host + ":" + std::to_string(m_port); }

private:
    static bool IsInstalled()
    {
        const char* path = std::getenv("PATH");
        std::string paths = path != nullptr ? path : "/usr/bin:/bin";
        size_t start = 0;
        // The <= test also tries the empty entry after a trailing colon; "/a:/b" checks
        // /a/redis-server, then /b/redis-server.
        while (start <= paths.size())
        {
            const size_t end = paths.find(':', start);
            const std::string dir =
                paths.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (access((dir + "/redis-server").c_str(), X_OK) == 0)
                return true;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return false;
    }

    // Binding port 0 lets the kernel choose, getsockname reads the choice back, and the socket is
    // closed before returning; 0 means no port, and Start skips that attempt.
    static int FreePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            close(fd);
        return port;
    }

    bool WaitUntilAnswering() const
    {
        // 200 tries 25 ms apart give the server about five seconds to answer.
        for (int i = 0; i < 200; ++i)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                return false; // it ended: the port was taken, or it failed
            redisContext* context = redisConnect(m_host.c_str(), m_port);
            // Any connection that opens counts, without authenticating; a context with err set is
            // freed all the same.
            const bool up = context != nullptr && context->err == 0;
            if (context != nullptr)
                redisFree(context);
            if (up)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    void Stop()
    {
        // SIGTERM then a blocking wait, so the child is reaped; resetting m_pid makes a second
        // call do nothing.
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_host;
    int m_port = 0;
};
