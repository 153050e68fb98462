#pragma once

// A program the test starts as a child process, its standard output read
// back; killed when the object goes if it has not ended by then.

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class DriverProcess
{
public:
    DriverProcess(const std::string& program, std::vector<std::string> arguments)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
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

    ~DriverProcess()
    {
        if (m_pid > 0 && !m_exited)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_output >= 0; }

    // Reads the output until the program ends or the time is up: its exit
    // status, or -1 for a signal or the time running out.
    int WaitForExit(std::chrono::steady_clock::time_point deadline)
    {
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline)
        {
            ReadSome(50);
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_exited = true;
                while (ReadSome(0))
                {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }

    const std::string& Output() const { return m_text; }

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
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_exited = false;
    std::string m_text;
};
