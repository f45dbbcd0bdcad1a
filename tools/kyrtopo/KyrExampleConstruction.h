#pragma once

#include <vector>

/// Builds two cubes in one factory and merges them into one body, then merges the first cube
/// with itself, and prints both results (PrintBody) with the warnings of the second. Answers
/// the tool's exit status.
int RunMerge();

/// Builds the closed unit cube and makes a new body of its faces numbered `faces` (1 to 6, in the
/// cube's order: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1; all six when empty) through the
/// create-domains tool, every orientation free, and prints it (PrintBody). Answers the tool's
/// exit status: 1 for a number out of range or a failed creation.
int RunFaces(const std::vector<int>& faces);
