#pragma once

class KyrError;
class KyrGeoFactory;

/// What a failed run of a shell or wire operator leaves in its factory that nobody can reach any
/// more, taken out so that the factory is as the run found it.
namespace KyrFailedRunLeftovers {

/// The body of copies of the cutting edges that the error of a face the cutting cannot
/// decompose holds for its diagnosis: the operators throw that engine error on as it is, no
/// visible error will show the body, and it leaves the factory. Nothing for another error.
void DropCuttingEdgesOf(KyrError& error);

/// Removes from `factory` the bodies made after the object tagged `tag` that nothing uses (the
/// bodies that the engine made to show a failure that another error then replaced), then the
/// other objects made after it that nothing uses. Answers the number of objects removed.
int RemoveUnusedAfter(KyrGeoFactory* factory, int tag);

}  // namespace KyrFailedRunLeftovers
