#pragma once

#include <string>

/// Paths of the file system as text, with '/' as the separator (a '\\' is taken as one too).

/// Cuts the last component off `path`: `folder` receives what comes before its separator (the
/// separators that end it taken off; "/" for a component at the root) and `last` the component.
/// Separators that end `path` are ignored. Answers false, with both outputs empty, for a null or
/// empty path or one made of separators only; a path without separator gives an empty folder.
bool KyrSplitPath(const char* path, std::string& folder, std::string& last);

/// `folder` and `name` joined by one separator: `name` alone for an empty or null folder, the
/// folder alone for an empty or null name, and no second separator when the folder ends with
/// one.
std::string KyrMakePath(const char* folder, const char* name);
