#pragma once

// kyrtopo's commands on the user's own files: make a body into a file, run a boolean of the
// bodies of two files, check and measure the bodies of a file.

/// The exit statuses of the file commands.
enum KyrFileCommandStatus {
  kFileCommandDone = 0,        ///< done; for check and boolean, the checks pass
  kFileCommandUsage = 1,       ///< the command line is wrong
  kFileCommandUnreadable = 2,  ///< a file cannot be read or written, is foreign or damaged, or
                               ///< holds no body
  kFileCommandIncomplete = 3,  ///< the read met null reports or dropped links
  kFileCommandFailed = 4,      ///< the library refused the operation (a box it cannot make, a
                               ///< boolean that fails)
  kFileCommandChecksFail = 5,  ///< the checks found faults
};

/// kyrtopo make box X0 Y0 Z0 X1 Y1 Z1 -o FILE: writes the box [X0, X1] x [Y0, Y1] x [Z0, Z1];
/// kyrtopo make cylinder CX CY CZ R H -o FILE: the closed cylinder of radius R standing on the
/// disc of centre (CX, CY, CZ), its axis along z, H high; kyrtopo make cone CX CY CZ R0 R1 H
/// -o FILE: the cone on the disc of radius R0, its top of radius R1 (0: the apex); kyrtopo make
/// sphere CX CY CZ R -o FILE: the ball; kyrtopo make torus CX CY CZ R r -o FILE: the ring of
/// radii R and r about the vertical through (CX, CY, CZ).
int RunMakeCommand(int argc, char** argv);
/// kyrtopo boolean union|inter|diff A B -o FILE: the boolean of the first bodies of A and B,
/// its journal's summary, its checks and the result written to FILE.
int RunBooleanFilesCommand(int argc, char** argv);
/// kyrtopo check FILE: every checker of the library on each body of FILE, with its findings.
int RunCheckCommand(int argc, char** argv);
/// kyrtopo info FILE: the cells, lumps, shells, volume, area and box of each body of FILE.
int RunInfoCommand(int argc, char** argv);
/// kyrtopo draw FILE -o OUT.svg: the edges and faces of the bodies of FILE drawn into an SVG
/// picture (an isometric view, the faces filled in their debug colours).
int RunDrawCommand(int argc, char** argv);
