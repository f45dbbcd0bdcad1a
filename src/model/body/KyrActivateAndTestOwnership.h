#pragma once

class KyrVqBody;
class KyrVqTopology;

/// The ownership test of the cell queries: makes sure that `cell` belongs to `body`. A cell whose
/// upward path leads to the body passes at once. A cell found inside the body but missing from
/// its upward links gets them repaired: the body is inactivated and its inverse links computed
/// again; a cell still not active then throws the model internal error 0x20010, after a report
/// on the error output. A cell not inside the body at all throws the input error
/// "TopObIntCellNotInBody_ERR_4600" (with "ActivateAndTestOwnership(...)"), after the error
/// output received the listing of the body's cells of the cell's dimension, framed by two lines
/// of 68 "*". A null or removed cell or body is a null report and the test goes on.
void ActivateAndTestOwnership(KyrVqTopology* cell, KyrVqBody* body);

/// Throws the input error "TopObIntCellNotInBody_ERR_4600" of the catalogue
/// "KyrTopologicalObjects" for `cell` and `body`; its parameters are the short names of the cell
/// and of the body (as KyrVqName writes them, "(null)" for a null one) and `method`.
[[noreturn]] void KyrVqThrowCellNotInBody(const KyrVqTopology* cell, const KyrVqBody* body,
                                          const char* method);
