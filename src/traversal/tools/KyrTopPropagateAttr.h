#pragma once

class KyrCell;
class KyrTopToolsAttrGroup;

/// Spreads the connected component of `cell` into `group`: the cell's working attribute joins
/// the group, then each of its boundary cells, and through each boundary cell every other cell
/// it bounds, recursively; the boundary cells of those boundary cells join as well. For edges
/// and faces each cell reached takes the orientation induced across the shared boundary cell
/// when its own is not set. Cells settled by a component already built are never reached.
///
/// A null cell is a null report; a cell without attribute is left alone. A boundary cell that is
/// missing, has no attribute or belongs to another group writes "ERROR KyrTopPropagateAttr" and
/// a new line to the error output and ends the step from this cell (the rest goes on).
/// Throws the model internal error 0x20007 when a reached cell's orientation contradicts the
/// induced one across a boundary cell that bounds fewer than three cells, or when `cell`
/// already belongs to another group.
void KyrTopPropagateAttr(KyrCell* cell, KyrTopToolsAttrGroup* group);
