#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// A name the store accepts for a user file: 1 to 64 characters of letters,
// digits, '.', '_' and '-', not starting with '.'; so a name never leaves the
// user's folder.
bool IsUserFileName(const std::string& name);

// The size of the regular file at path; false when it is missing, not a
// regular file or larger than 4 GiB - 1.
bool GetRegularFileSize(const std::string& path, uint32_t& size);

// Reads at most capacity bytes from the start of the regular file at path;
// returns the count read (0 on any failure).
uint32_t ReadFilePrefix(const std::string& path, void* buffer, uint32_t capacity);

// The bytes free to this user on the disk that holds folder.
bool GetFreeBytes(const std::string& folder, uint64_t& bytes);

// The achievements file: one API name per line, each a user-file-like name
// of at most 64 characters. ParseAchievementNames rejects anything else
// whole (and text over kMaxAchievementFileBytes); FormatAchievementNames
// writes the names in the order given.
constexpr uint32_t kMaxAchievementFileBytes = 16 * 1024;
bool ParseAchievementNames(const std::string& text, std::vector<std::string>& names);
std::string FormatAchievementNames(const std::vector<std::string>& names);

} // namespace Platform
