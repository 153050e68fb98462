#pragma once

// A program the test starts as a child process, one of its output streams
// read back; killed when the object goes if it has not ended by then.

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class ChildProcess
{
public:
    // Which of the program's streams the test reads.
    enum class Stream
    {
        Output,
        Error,
    };

    // Starts the program; prepareChild, when given, runs in the child just
    // before the program replaces it (its environment, its folder).
    ChildProcess(const std::string& program, std::vector<std::string> arguments,
                 Stream stream = Stream::Output, const std::function<void()>& prepareChild = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(pipeEnds[1], stream == Stream::Output ? STDOUT_FILENO : STDERR_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            if (prepareChild)
                prepareChild();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }

    virtual ~ChildProcess()
    {
        if (m_pid > 0 && !m_exited)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_output >= 0; }

    // Reads the stream until it holds `text` (at or after `from`) or the time
    // is up.
    bool WaitFor(const std::string& text, std::chrono::seconds limit, size_t from = 0)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (m_text.find(text, from) == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    // Sends SIGTERM (or another signal) and waits (bounded) for the exit; the exit status, or -1.
    int Terminate(std::chrono::seconds limit, int signal = SIGTERM)
    {
        kill(m_pid, signal);
        return WaitForExit(limit);
    }

    // Reads the stream until the program ends or the time is up: its exit
    // status, or -1 for a signal or the time running out (see Exited).
    int WaitForExit(std::chrono::steady_clock::time_point deadline)
    {
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            ReadSome(50);
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_exited = true;
                while (ReadSome(50))
                {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }
    int WaitForExit(std::chrono::seconds limit)
    {
        return WaitForExit(std::chrono::steady_clock::now() + limit);
    }

    const std::string& Output() const { return m_text; }
    pid_t Pid() const { return m_pid; }
    bool Exited() const { return m_exited; }

protected:
    // Everything read from the stream, as it comes.
    virtual void OnRead(const char*, size_t) {}

private:
    bool ReadSome(int milliseconds)
    {
        pollfd entry{m_output, POLLIN, 0};
        if (poll(&entry, 1, milliseconds) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = read(m_output, buffer, sizeof(buffer));
        if (count <= 0)
            return false;
        m_text.append(buffer, static_cast<size_t>(count));
        OnRead(buffer, static_cast<size_t>(count));
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_text;
};
