#pragma once

class KyrOrxContainer;

/// Closes `container` (KyrOrxContainer::Close): every object it holds is cleared and dropped,
/// and the container stays usable and empty. Nothing happens for null.
void KyrCloseOrxContainer(KyrOrxContainer* container);
