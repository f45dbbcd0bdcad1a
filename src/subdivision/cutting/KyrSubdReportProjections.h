#pragma once

class KyrBody;
class KyrOrxJournalList;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqVertexP;
class KyrSubdArrayVqWireP;

// The journals of projected and laid-down edges.

/// Writes the journal items of the result edges `edges` from the input cells of `shellBody`
/// projected onto them, into `journal` (`mode` 1).
void KyrSubdReportProjectedEdges(KyrSubdArrayOccurenceP* edges, KyrBody* shellBody,
                                 KyrOrxJournalList* journal, int mode);
/// Completes `journal` for the vertices at the ends of projected or laid-down `wires`: the dead
/// ends `starts[i]` and `ends[i]` of each entry of `entries` and the extremities of the open
/// wires, each reported as created from the bordering cell of `body` or the projected cell it
/// was laid on. Below the smart-projection journal level the old items of the `held` vertices
/// are replaced. Null journal, wires or arrays raise the internal error 0x2000d.
void KyrSubdSmartProjectJournal(KyrOrxJournalList* journal, KyrSubdArrayVqWireP* wires,
                                KyrSubdArrayArrayEdgePP* entries, KyrSubdArrayVqVertexP* starts,
                                KyrSubdArrayVqVertexP* ends, KyrSubdArrayVqVertexP* held,
                                KyrBody* body);
/// Writes the journal of the laid-down `wires` (the smart-projection journal without held
/// vertices or body): `perWire` holds the result edges of each wire,
/// `starts` and `ends` the dead ends of the result chains.
void KyrSubdReportWireProjections(KyrOrxJournalList* journal, KyrSubdArrayVqWireP* wires,
                                  KyrSubdArrayArrayEdgePP* perWire, KyrSubdArrayVqVertexP* starts,
                                  KyrSubdArrayVqVertexP* ends);
