#pragma once

class KyrError;
class KyrGeoFactory;
class KyrOrxOperator;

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

/// The bodies that locate the error of a failed run of `op` (the location and context bodies of
/// the operator's error information, which owns them and takes them out of their factory with
/// the operator) leave the factory now with the domains only they held, when nothing but that
/// information holds them any more. A body the information alone takes out would leave its
/// domains in the factory, used by nobody. A body someone else still holds (a caller keeping the
/// error) is left whole, and so is every body of an information that owns none. Call it from
/// the operator's destructor, before the information goes.
void DropErrorLocationsOf(KyrOrxOperator* op);

}  // namespace KyrFailedRunLeftovers
