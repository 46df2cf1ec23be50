// What both sides of the safe writer share: the temporary files' names, whose writer each names,
// the folder of a path, and the one line a failed step says.
#pragma once

#include <string>
#include <string_view>

#include "system/files.h"

// a temporary name: the file's, this, the writer's process id, ".", a count
constexpr char TEMPORARY[] = ".tmp.";

// the folder holding `path`
std::string folder_of(const std::string& path);

// the temporary name beside `path` for the writer `pid`'s `count`th file
std::string temporary_name(const std::string& path, unsigned long pid, unsigned count);

// The process of a temporary file named `name` (the file's name and TEMPORARY already taken off:
// "PID.COUNT"); 0 for any other name.
unsigned long writer_of(std::string_view name);

// false, with "PATH: WHAT (the reason errno `err` gives)" in `error`
bool fail(std::string& error, const std::string& path, const char* what, int err);
