// contentc: compiles the content folder into the root package.
//   contentc <content folder> <package file>
// Faults are printed as "file:line: message" and fail the run (exit status 1).

#include "ContentCompiler.h"
#include "PackageWriter.h"

#include "Resources/SerialisableManager.h"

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

    // The object manager (with its class registry) lets the particle check
    // load the compiled objects as the game does.
    SerialisableManager::Create();
    RegisterContentClasses();

    PackageWriter package;
    SourceErrors errors;
    // The sound banks lie beside the package.
    const std::string folder = std::filesystem::path(output).parent_path().string();
    const bool compiled =
        ContentCompiler::Compile(contentRoot, package, errors, folder.empty() ? "." : folder);
    SerialisableManager::Destroy();
    if (!compiled)
    {
        for (const SourceError& error : errors)
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
        std::fprintf(stderr, "contentc: %zu fault(s); %s was not written\n", errors.size(), output.c_str());
        return 1;
    }

    std::error_code ignored;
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
