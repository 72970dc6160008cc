/*
 * Checks folderWriteProblem, which answers nullopt for a folder that can hold files and otherwise
 * a text with the reason. Each test works inside its own TempFolder, so no files are shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/TestEnv.h"
#include "engine/platform/FolderCheck.h"

namespace fs = std::filesystem;

TEST(FolderCheck, AMissingFolderIsMadeAndLeftAsItWas) {
    enginetest::TempFolder temp;
    // Both levels are missing, so the call has to create the parent "a" before "b".
    const fs::path folder = temp / "a" / "b";
    EXPECT_EQ(engine::folderWriteProblem(folder), std::nullopt);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "the probe file is removed";
    std::ofstream(folder / "kept") << "x";
    EXPECT_EQ(engine::folderWriteProblem(folder), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(FolderCheck, WhatCannotHoldFilesSaysWhy) {
    enginetest::TempFolder temp;
    std::ofstream(temp / "file") << "x";
    EXPECT_EQ(engine::folderWriteProblem(temp / "file"), "it is a file, not a folder");
    const auto inside = engine::folderWriteProblem(temp / "file" / "sub");
    ASSERT_TRUE(inside);
    // Only the fixed part of the message is searched for; the rest is left open.
    EXPECT_NE(inside->find("cannot be created"), std::string::npos) << *inside;
    EXPECT_EQ(engine::folderWriteProblem(""), "no folder is known");
}
