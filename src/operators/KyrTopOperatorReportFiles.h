#pragma once

#include <string>

/// The report files of the operator checks. Private to the operator folder.
namespace KyrTopOperatorReportFiles {
/// The path of `fileName` in the directory that "Zub_IMAGE_DOS_DIR" (its "LOG" folder) or
/// "Zub_Nox_TMP" names; empty when debugging is not available, when the directory does not
/// exist (it is never created), or when neither variable is set (then "Error, expects that
/// Zub_Nox_TMP has been valuated to a directory " and a line end go to the standard output).
std::string PathOf(const char* fileName);
/// `text` as one CSV field: quoted (quotes doubled) when it holds a comma, a quote or a line end.
std::string Field(const std::string& text);
/// Appends `text` to the file at `path`; a file that cannot be opened is skipped.
void Append(const std::string& path, const std::string& text);
}  // namespace KyrTopOperatorReportFiles
