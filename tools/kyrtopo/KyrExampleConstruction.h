#pragma once

/// Builds two cubes in one factory and merges them into one body, then merges the first cube
/// with itself, and prints both results (PrintBody) with the warnings of the second. Answers
/// the tool's exit status.
int RunMerge();
