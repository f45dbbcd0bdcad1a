#pragma once

/// Builds a closed unit cube in a new body and prints its cells, its shell and a few answers of
/// its faces (areas, neighbours, common edges). Answers the tool's exit status.
int RunCube();
