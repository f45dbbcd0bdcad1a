#pragma once

#include <vector>

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrTopology;

/// Questions asked of public topological objects whatever library implements them: the walks
/// every implementation offers (the boundary of a cell or a domain, the cells a cell bounds in a
/// body) and the answers built on them. Model objects answer through the model where it has the
/// query itself (a domain's ownership, a cell's containment); other objects through their walks.

/// One cell that a cell bounds in a body: the bounded cell, the side of the bounding cell in it
/// and the domain of the bounded cell that holds the bounding cell.
struct KyrTopBoundedEntry {
  KyrCell* cell;
  short side;
  KyrDomain* domain;
};

/// The dimension of a cell from its type (0 to 3), -1 when it is none or has no implementation.
short KyrTopGenericDimension(KyrTopology* cell);

/// The cells `cell` bounds in `body`, in the order of the cell's bounded-cells walk; false (and
/// no entry) when the cell offers no such walk.
bool KyrTopGenericBoundedEntries(KyrCell* cell, KyrBody* body,
                                 std::vector<KyrTopBoundedEntry>& entries);

/// Whether `domain` uses `cell`, counting the uses on the domain's boundary walk (a model domain
/// answers its own ownership query, and holds no cell of another library). `orientation` (may be null) receives the orientation of a
/// single use, 2 for several or none. A null cell, or a domain without walk, is a null report
/// and false.
bool KyrTopGenericOwns(KyrDomain* domain, KyrCell* cell, short* orientation);

/// Whether `boundary` is met on the boundary walk of `cell`.
bool KyrTopGenericIsOnBoundary(KyrCell* cell, KyrCell* boundary);

/// Whether `cell` lies below `container` (a domain or a cell) in `body`: a model cell in a model
/// container answers its own containment query (without computing inverse links, in `body` when
/// it is a model body); otherwise the cell is searched downward from the container through the
/// boundary walks.
bool KyrTopGenericIsInside(KyrCell* cell, KyrBody* body, KyrTopology* container);
