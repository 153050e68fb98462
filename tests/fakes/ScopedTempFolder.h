/*
 * mkdtemp makes a uniquely named folder under TMPDIR when that is an absolute path, otherwise
 * under /tmp; when it fails, Path stays empty and the destructor removes nothing.
 */
#pragma once

#include <cstdlib>
#include <string>

#include <ftw.h>
#include <unistd.h>

// A fresh folder under the temporary directory, removed with everything in it
// when the object goes.
class ScopedTempFolder
{
public:
    ScopedTempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/vantorr-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~ScopedTempFolder()
    {
        if (!m_path.empty())
            nftw(m_path.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        remove(path);
        return 0;
    }

    std::string m_path;
};
