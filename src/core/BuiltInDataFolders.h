// The built-in defaults of "Install Path" and "CD Path": the free data set
// installed beside the program, else the one its build generated, so an
// installed game and one run from its build folder both play at once.
#pragma once

#include <filesystem>
#include <string>

struct DataFolders {
    std::string install;
    std::string cd;
};

// For a program file at programPath: the install and cd folders of the data
// set installed relative to its folder when that data folder exists, else the
// build's. A programPath that is not absolute (the location is unknown)
// takes the build's, so the answer never depends on the current folder.
DataFolders BuiltInDataFolders(const std::filesystem::path& programPath);
