#pragma once

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVoBCheckOptions;
class KyrOrxVoBResult;
class KyrOrxVoBTool;

// Records and text dumps of the volume-of-body check: its options, the tool that asks for it
// and the results it found. The common operator record carries the tool and the results; the
// check operator writes the options and results inside its own record.
//
// Each record is one stream header block of version 1 that opens with a short "iVersion" (1);
// every other field has the empty label. Options: three booleans (intersection between cells,
// geometric self-intersection, non-manifold creation). Tool: the options record, then a boolean
// (background). Result: the options record, a long n, then n unsigned longs, the tag of each
// failure cell (0 for a null entry). A cell is named by the tag its factory finds it with; the
// object stream restores that tag when it reads the cell back, so the record of a result and
// the cells read with it agree.
//
// Writers do nothing when the stream is null; readers do nothing when the stream or the object
// is null. Readers do not test the version. A damaged record raises KyrOrxStreamError (a cell
// count that is negative or larger than the bytes left can hold is error 5, count out of range)
// before anything is appended.

/// Writes the options record of `options` to `stream`.
void WriteVoBCheckOptions(const KyrOrxVoBCheckOptions& options, KyrOrxStream* stream);
/// Reads an options record from `stream` into `options`.
void ReadVoBCheckOptions(KyrOrxVoBCheckOptions* options, KyrOrxStream* stream);
/// Writes the tool record of `tool` to `stream`.
void WriteVoBTool(const KyrOrxVoBTool& tool, KyrOrxStream* stream);
/// Reads a tool record from `stream` into `tool`.
void ReadVoBTool(KyrOrxVoBTool* tool, KyrOrxStream* stream);
/// Writes the result record of `result` to `stream`.
void WriteVoBResult(const KyrOrxVoBResult& result, KyrOrxStream* stream);
/// Reads a result record from `stream` into `result`: its options, and one entry appended to
/// its failure cells per recorded tag, the cell `factory` holds with that tag, or null when the
/// tag is 0, when `factory` is null or when the factory has no cell of that tag.
void ReadVoBResult(KyrOrxVoBResult* result, KyrOrxStream* stream, KyrGeoFactory* factory);

/// Writes to `out` one line per option that is on ("Intersection BetWeen Cells activated ",
/// "Geometric Selfintersection activated ", "Non manifold creation activated ", each ended by
/// "\n", an empty line between two of them), or "No Check activated \n" when none is.
void DumpVoBCheckOptions(const KyrOrxVoBCheckOptions& options, KyrOrxOutput& out);
/// Writes the options of `tool`, "\n", then "VoB BackGround activated " or "VoB No BackGround";
/// nothing for a null tool.
void DumpVoBTool(const KyrOrxVoBTool* tool, KyrOrxOutput& out);
/// Writes the results of `results`: their number, then for each its options, the number of its
/// failure cells and one line per cell naming its kind and tag; a single line when the list is
/// empty. Answers `out`.
KyrOrxOutput& DumpVoBResults(KyrOrxOutput& out, const KyrListPtrKyrOrxVoBResult& results);
