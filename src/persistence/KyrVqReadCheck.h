#pragma once

#include <string>
#include <vector>

class KyrOrxObject;
class KyrOrxStream;

/// The model's check of the objects one factory block of a stream made, run by the stream once
/// every record of the block is read (KyrOrxStreamImpl::SetReadCheck). The records are read one
/// by one; what only the objects together tell is checked here:
/// - a face has a support surface, and a loop of a face on a plane runs the face's way (an outer
///   loop encloses a positive area, an inner one a negative area);
/// - an edge whose end has a vertex has a point there, and its points lie on its own edge curve;
/// - a shell stored open is not closed by its faces;
/// - a body's stored 3D box, a cache, encloses its domains: one that does not is recomputed.
/// A fault raises the model error 0x20009 (KyrTopObjInternalError) naming the object and the
/// fault; the stream then removes what the reading made.
void KyrVqCheckAfterRead(const std::vector<KyrOrxObject*>& made, KyrOrxStream& stream);

/// Raises the model error 0x20009 for `object`'s record, whose `fault` a reader found:
/// "damaged <class> <tag>: <fault>" in the error's text.
[[noreturn]] void KyrVqRefuseRecord(const KyrOrxObject& object, const char* className,
                                    const std::string& fault);

/// Whether `location` is one a domain can carry (inner, neutral, outer, full, in 3D or 2D space,
/// or the unknown location of a domain not placed yet).
bool KyrVqIsStoredLocation(short location);
