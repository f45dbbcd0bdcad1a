#pragma once

#include <vector>

/// Builds two cubes in one factory and merges them into one body, then merges the first cube
/// with itself, and prints both results (PrintBody) with the warnings of the second. Answers
/// the tool's exit status.
int RunMerge();

/// Builds the closed unit cube and makes a new body of its faces numbered `faces` (1 to 6, in the
/// cube's order: z = 0, z = 1, y = 0, y = 1, x = 0, x = 1; all six when empty) through the
/// create-domains tool, every orientation free, and prints it (PrintBody). With `record` (a
/// file path, may be null) the run of the tool is recorded into that file: its input half
/// before the run, its output half after it, so that "kyrtopo replay" can play it back. Answers
/// the tool's exit status: 1 for a number out of range, a failed creation or a run that could
/// not be recorded. Errors of the stream (the file cannot be written) go on to the caller.
int RunFaces(const std::vector<int>& faces, const char* record = nullptr);

/// Builds the closed unit cube and copies it into a new body with the smart body duplicator
/// (full duplication), then prints the copy (PrintBody). With `record` (may be null) the run of
/// the duplicator is recorded into that file, as RunFaces does. Answers the tool's exit status:
/// 1 when the bodies cannot be made or the duplication or its record fails.
int RunDuplicate(const char* record = nullptr);

/// Builds the closed unit cube and makes a new body of its lump with the create-body operator:
/// the lump is taken from the cube as it stands (located 3, not copied), the cube is the new
/// body's input body and the new body's role is "Result". Prints the new body (PrintBody) and
/// which domains it shares with the cube. With `record` (may be null) the run of the operator
/// is recorded into that file, as RunFaces does. Answers the tool's exit status: 1 when the
/// bodies cannot be made or the run or its record fails.
int RunCreateBody(const char* record = nullptr);
/// A cube made again smartified against the former one through their journals from one input
/// cube (recorded into `record` when given).
int RunSmartify(const char* record = nullptr);

/// Builds three closed unit cubes and computes, with the domain journal operator, the journal of
/// domains of a merge of the first two into the third from a journal of cells in which each face
/// of the third absorbs the faces of the same rank of the first two; prints it. With `record`
/// (may be null) the run of the operator is recorded into that file, as RunFaces does. Answers
/// the tool's exit status: 1 when the bodies cannot be made or the computation or its record
/// fails.
int RunDomainJournal(const char* record = nullptr);

/// Builds a closed unit cube and groups three of its faces with the group-cells service through
/// the generic service manager; prints the groups. With `record` (may be null) the question is
/// recorded into that file, as RunFaces does. Answers the tool's exit status: 1 when the cube,
/// the manager or its record cannot be made.
int RunGroupCells(const char* record = nullptr);
/// Builds a closed unit cube and asks the vertex-bounded-cells service for the groups of cells
/// around one of its corners through the service manager; with `record`, the question is
/// recorded into that file. Answers the exit status.
int RunVertexBoundedCells(const char* record = nullptr);
/// Builds a closed unit cube and asks the common-edges service for the edges common to three of
/// its faces, one list each, through the service manager; with `record`, the question is
/// recorded into that file. Answers the exit status.
int RunCommonEdges(const char* record = nullptr);
/// Builds a closed unit cube and asks the cell-neighbours service for the neighbours of its
/// first face through the service manager; prints them by neighbour domain. With `record`, the
/// question is recorded into that file. Answers the exit status.
int RunCellNeighbours(const char* record = nullptr);
/// Builds a closed unit cube and asks the edge-selection service for the edges of its first two
/// faces through the service manager; prints their number. With `record`, the question is
/// recorded into that file. Answers the exit status.
int RunSelectEdges(const char* record = nullptr);
/// Builds a closed unit cube and asks the expected-cells service for the cells a journal of the
/// cube reports (the border only) through the service manager; prints their number by
/// dimension. With `record`, the question is recorded into that file. Answers the exit status.
int RunExpectedCells(const char* record = nullptr);
/// Builds a closed unit cube and asks the is-candidate service whether its first face is
/// reported under reporting type 3 through the service manager; prints the answer. With
/// `record`, the question is recorded into that file. Answers the exit status.
int RunIsCandidate(const char* record = nullptr);
