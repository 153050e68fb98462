#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "Drix/Content/ContentTestBed.h"
#include "game/match/rules/GameRules.h"
#include "tools/contentc/ContentCompiler.h"

// The authored content as the build compiled it into the root package
// (compiling it again in each test process would render every procedural
// asset anew and take minutes under the sanitizers), read once per process
// and loaded into bed, a test's own, with its game rules: the real maps,
// levels and tables. The test target defines VANTORR_ROOT_PACKAGE and depends
// on content_package.
inline void LoadAuthoredContent(ContentTestBed& bed)
{
    static const std::vector<uint8_t> s_package = []
    {
        std::ifstream file(VANTORR_ROOT_PACKAGE, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    ASSERT_FALSE(s_package.empty()) << "no root package at " << VANTORR_ROOT_PACKAGE;
    RegisterContentClasses();
    ASSERT_TRUE(bed.Load(s_package));
    String failure;
    ASSERT_TRUE(TryLoadGameRules(bed.group.Get(), failure)) << failure.CStr();
}
