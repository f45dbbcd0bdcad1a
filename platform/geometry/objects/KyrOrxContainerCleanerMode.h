#pragma once

class KyrOrxContainer;

/// The cleaner replace mode of a container: the mode in which the modeler's cleaner replaces
/// the objects of the container it cleans (0 until set). This platform has no cleaner of its
/// own; the mode is kept for whoever asks it.
///
/// Implementer's choice: one process-wide table keyed by container, a container's entry going
/// when the container is destroyed, so that the container's layout stays as it is.

/// Sets the cleaner replace mode of `container` (null: nothing).
void KyrOrxContainerSetCleanerReplaceMode(KyrOrxContainer* container, short mode);
/// The cleaner replace mode of `container` (0 for null or a container never set).
short KyrOrxContainerGetCleanerReplaceMode(const KyrOrxContainer* container);
/// Drops what is kept for `container` (its destructor calls it).
void KyrOrxContainerForgetCleanerReplaceMode(const KyrOrxContainer* container);
