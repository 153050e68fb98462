// contentc: compiles the content folder into the root package.
//   contentc <content folder> <package file>
// Faults are printed as "file:line: message" and fail the run (exit status 1).

#include "ContentCompiler.h"
#include "PackageWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: contentc <content folder> <package file>\n");
        return 2;
    }
    const std::string contentRoot = argv[1];
    const std::string output = argv[2];

    RegisterContentClasses();

    PackageWriter package;
    SourceErrors errors;
    if (!ContentCompiler::Compile(contentRoot, package, errors))
    {
        for (const SourceError& error : errors)
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
        std::fprintf(stderr, "contentc: %zu fault(s); %s was not written\n", errors.size(), output.c_str());
        return 1;
    }

    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    std::string failure;
    if (!package.WriteFile(output, failure))
    {
        std::fprintf(stderr, "contentc: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
