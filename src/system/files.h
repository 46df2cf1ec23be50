// What is at a path, asked of the system without opening it: whether a file is there, and
// whether nothing at all is, not even a link.
#pragma once

#include <string>

// Something is at `path`, where its links lead: a link that leads nowhere, or a path the system
// will not look along (a folder on its way that cannot be searched), is not.
bool file_exists(const std::string& path);

// Nothing at all is at `path`: neither it nor a folder on its way is there. A link that leads
// nowhere is something, and so is a path the system will not look along: it may hold a file.
bool nothing_at(const std::string& path);
