/*
 * Decides whether an output vertex or edge inherits a hidden seam from its ancestors, and holds
 * the seam tests and grouping helpers this needs. PropagateOrxAttribute reads the ancestor
 * records, takes the incident cells from the cell tracker, groups them by support or by
 * smoothness, and writes the resulting pairs through KyrTopHiddenSeamCellDecorator. A grouping
 * travels as a flat list of cells plus a list of group sizes, both read from position 1, while the
 * pairs of a seam attribute count from 0. Configuration, tracker and operator come from
 * KyrTopOrxAttributeManager, so they must be set there before propagation starts.
 */
#include "KyrTopHiddenSeamCellManager.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdgeCurve.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOperator.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTopTools.h"
#include "KyrTraversalIdOnlyAttributes.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrOrxCellTrackerImp.h"

namespace Cells = KyrTopOrxAttributeCells;

namespace {
KyrOrxSeamAttribute* SeamOf(KyrCell* cell) {
  return dynamic_cast<KyrOrxSeamAttribute*>(
      Cells::FindAttribute(cell, KyrOrxSeamAttribute::GetId()));
}

bool IsVertexOrEdge(KyrCell* cell) {
  const int dimension = Cells::Dim(cell);
  return dimension == 0 || dimension == 1;
}

KyrEdgeCurve* EdgeCurveOf(KyrCell* cell) {
  KyrVqEdge* edge = cell ? KyrOrxTopologyImpl::GetImplementVqEdge(cell) : nullptr;
  return edge ? edge->GetCurve() : nullptr;
}

// Whether `cell` joins smoothly between `first` and `second` (within half a degree).
bool JoinSmoothly(KyrTopData* data, KyrCell* cell, KyrCell* first, KyrCell* second) {
  return KyrTopTools::IsCellSmooth(data, cell, first, second);
}

// The number of points of the vertex's point that lie on `curve` (a point on that edge curve,
// directly or inside a macro point); -1 when the vertex has no point.
int PointsOnEdgeCurve(KyrCell* vertex, KyrEdgeCurve* curve, int* onAnyCurve = nullptr) {
  KyrVqVertex* impl = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  KyrPoint* point = impl ? impl->GetPoint() : nullptr;
  if (onAnyCurve) *onAnyCurve = 0;
  if (!point) return -1;
  int count = 0;
  auto onCurve = [&](KyrPoint* p) {
    auto* onEdgeCurve = dynamic_cast<KyrPointOnEdgeCurve*>(p);
    if (onEdgeCurve && onAnyCurve) ++*onAnyCurve;
    if (onEdgeCurve && onEdgeCurve->GetEdgeCurve() == curve) ++count;
  };
  // For a macro point with points on C1, C1 and C2, asking for C1 returns 2 and sets `onAnyCurve`
  // to 3. Only the direct points of the macro point are looked at.
  if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
    for (KyrPoint* p : macro->GetPoints()) onCurve(p);
  } else {
    onCurve(point);
  }
  return count;
}

// Splits `groups` (with their sizes) into pairs (groups of two) and singles; answers false when
// a group holds more than two cells. `nullMet` is set when a null cell is met.
bool SplitGroups(const KyrListPtrKyrCell& groups, const KyrRawCollint& sizes,
                 KyrListPtrKyrCell& pairs, KyrListPtrKyrCell& singles, bool& nullMet) {
  // `position` runs through the flat list across group limits and moves on past a null too. Cells
  // A B C D E with sizes 2, 1, 2 give the pairs A B D E and the single C.
  int position = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    const int size = sizes[g];
    if (size > 2) return false;
    for (int k = 0; k < size; ++k, ++position) {
      KyrCell* cell = groups[position];
      if (!cell) {
        KyrOrxnull();
        nullMet = true;
        continue;
      }
      (size == 2 ? pairs : singles).Append(cell);
    }
  }
  return true;
}
}  // namespace

bool KyrTopHiddenSeamCellManager::IsHiddenSeamCell(KyrCell* cell) {
  return IsVertexOrEdge(cell) && SeamOf(cell) != nullptr;
}

bool KyrTopHiddenSeamCellManager::IsHiddenSeamCell(KyrCell* cell,
                                                   KyrOrxSeamAttribute*& attribute) {
  attribute = IsVertexOrEdge(cell) ? SeamOf(cell) : nullptr;
  return attribute != nullptr;
}

bool KyrTopHiddenSeamCellManager::IsHiddenSeamCell(KyrCell* cell, KyrCellHashTable* cells) {
  KyrOrxSeamAttribute* attribute = nullptr;
  return IsHiddenSeamCell(cell, cells, attribute);
}

bool KyrTopHiddenSeamCellManager::IsHiddenSeamCell(KyrCell* cell, KyrCellHashTable* cells,
                                                   KyrOrxSeamAttribute*& attribute) {
  if (!cells || !IsVertexOrEdge(cell)) return false;
  KyrOrxSeamAttribute* seam = SeamOf(cell);
  if (!seam) return false;
  for (int i = 0; i < seam->Size(); ++i) {
    KyrCell* first = nullptr;
    KyrCell* second = nullptr;
    seam->GetIncidentCells(i, first, second);
    // The table plays the part the body has in the decorator: a pair counts only when both of its
    // cells are among the given ones. `attribute` is written on a hit only, so a caller must
    // initialise it.
    if (first && second && Cells::InFactory(first) && Cells::InFactory(second) &&
        cells->Locate(first) && cells->Locate(second)) {
      attribute = seam;
      return true;
    }
  }
  return false;
}

bool KyrTopHiddenSeamCellManager::IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody*,
                                                                      unsigned char) {
  return IsVertexOrEdge(cell);
}

bool KyrTopHiddenSeamCellManager::CheckIfHiddenSeamSearchRequiredForBoderedCells(
    KyrCell* cell, KyrCell* bordered, const KyrRawCollint&, const KyrRawCollint&, int& flag) {
  if (!cell || !bordered) return false;
  const int dimension = Cells::Dim(cell);
  if (dimension != 1 && dimension != 2) return false;
  flag = 0;
  return true;
}

void KyrTopHiddenSeamCellManager::GetIncidCellsOfHiddenSeamCell(KyrCell* cell,
                                                                KyrListPtrKyrCell& first,
                                                                KyrListPtrKyrCell& second) {
  first.RemoveAll();
  second.RemoveAll();
  KyrOrxSeamAttribute* seam = SeamOf(cell);
  if (!seam) return;
  for (int i = 0; i < seam->Size(); ++i) {
    KyrCell* c1 = nullptr;
    KyrCell* c2 = nullptr;
    seam->GetIncidentCells(i, c1, c2);
    // No body is asked about here, so pairs reaching outside a given body are kept as well, unlike
    // in the decorator's method of the same name.
    if (!c1 || !c2 || !Cells::InFactory(c1) || !Cells::InFactory(c2)) continue;
    first.Append(c1);
    second.Append(c2);
  }
}

void KyrTopHiddenSeamCellManager::Dump(KyrOrxOutput& out, KyrCell* cell, KyrBody* body) {
  if (!cell || !body) return;
  Cells::WriteName(out, cell);
  if (KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, cell)) {
    out << " < Hidden Cell > "
        << "\n";
    SeamOf(cell)->Dump(body, out);
  } else {
    out << " <  Not Hidden Cell >"
        << "\n";
  }
}

void KyrTopHiddenSeamCellManager::GetAllCurvesFromEdgeCurve(KyrEdgeCurve* edgeCurve,
                                                            KyrListPtrKyrCurve& curves) {
  if (!edgeCurve) {
    KyrOrxnull();
    return;
  }
  // Nested curves keep their place: c1 followed by a nested edge curve of c2 and c3 appends c1,
  // c2, c3. `curves` is not emptied first, so callers that count the result pass an empty list.
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    KyrCurve* curve = edgeCurve->GetCurve(i);
    if (auto* nested = dynamic_cast<KyrEdgeCurve*>(curve))
      GetAllCurvesFromEdgeCurve(nested, curves);
    else
      curves.Append(curve);
  }
}

void KyrTopHiddenSeamCellManager::GroupCellsBySharpness(KyrTopData* data, KyrCell* cell,
                                                        const KyrListPtrKyrCell& cells,
                                                        KyrListPtrKyrCell& groups,
                                                        KyrRawCollint& sizes) {
  // The results are emptied before `cells` is copied, so `groups` must not be the same list as
  // `cells`.
  groups.RemoveAll();
  sizes.RemoveAll();
  KyrListPtrKyrCell remaining = cells;
  while (remaining.Size() > 0) {
    KyrCell* opening = remaining[1];
    remaining.RemovePosition(1);
    KyrListPtrKyrCell group;
    group.Append(opening);
    for (int i = 1; i <= remaining.Size();) {
      // Candidates are compared with the opening cell only, so the order of `cells` matters. If A
      // joins B and C smoothly but B and C do not join each other, A B C gives one group of three,
      // while B A C gives the groups B A and C.
      if (JoinSmoothly(data, cell, opening, remaining[i])) {
        group.Append(remaining[i]);
        remaining.RemovePosition(i);
      } else {
        ++i;
      }
    }
    groups.Append(group);
    sizes.Append(group.Size());
  }
}

void KyrTopHiddenSeamCellManager::GroupCellsBySupports(const KyrListPtrKyrCell& cells,
                                                       KyrListPtrKyrCell& groups,
                                                       KyrRawCollint& sizes, unsigned char check,
                                                       KyrTopData* data, KyrCell* cell) {
  groups.RemoveAll();
  sizes.RemoveAll();
  KyrListPtrKyrCell remaining = cells;
  while (remaining.Size() > 0) {
    KyrCell* opening = remaining[1];
    remaining.RemovePosition(1);
    KyrVqCell* openingImpl = KyrOrxTopologyImpl::GetImplementVqCell(opening);
    KyrGeometry* support = openingImpl ? openingImpl->GetGeometry() : nullptr;
    KyrListPtrKyrCell group;
    group.Append(opening);
    for (int i = 1; i <= remaining.Size();) {
      KyrCell* candidate = remaining[i];
      KyrVqCell* candidateImpl = KyrOrxTopologyImpl::GetImplementVqCell(candidate);
      KyrGeometry* other = candidateImpl ? candidateImpl->GetGeometry() : nullptr;
      bool joins = false;
      // An opening cell without geometry, or a check asked for without cell or data, allows no
      // comparison: each remaining candidate triggers a null report and joins the group.
      if (!support || (check && (!cell || !data))) {
        KyrOrxnull();
        joins = true;
      } else if (other == support) {
        if (!check) {
          joins = true;
        } else {
          const int dimension = Cells::Dim(cell);
          bool single = false;
          if (dimension == 1) {
            if (KyrEdgeCurve* curve = EdgeCurveOf(cell)) {
              KyrListPtrKyrCurve curves;
              GetAllCurvesFromEdgeCurve(curve, curves);
              // With exactly one curve after flattening, cells on the same support join without a
              // smoothness test; with several curves, or no edge curve at all, they must also join
              // smoothly.
              single = curves.Size() == 1;
            }
          } else if (dimension == 0) {
            KyrEdgeCurve* curve = Cells::Dim(opening) == 1 ? EdgeCurveOf(opening) : nullptr;
            if (!curve) {
              KyrOrxnull();
              joins = true;
            } else {
              // A vertex lying once on the opening edge's curve lets the edges of that support
              // join at once. If it lies there twice, for example through a macro point with two
              // points on the curve, they must join smoothly.
              single = PointsOnEdgeCurve(cell, curve) == 1;
            }
          }
          if (!joins) joins = single || JoinSmoothly(data, cell, opening, candidate);
        }
      }
      if (joins) {
        group.Append(candidate);
        remaining.RemovePosition(i);
      } else {
        ++i;
      }
    }
    groups.Append(group);
    sizes.Append(group.Size());
  }
}

bool KyrTopHiddenSeamCellManager::IsCellBorder(KyrCell* cell, KyrCell* cell1, KyrCell* cell2) {
  if (!cell || !cell1 || !cell2) {
    KyrOrxnull();
    return false;
  }
  const int dimension = Cells::Dim(cell);
  if (dimension >= 2) return true;
  if (dimension == 1) {
    KyrEdgeCurve* curve = EdgeCurveOf(cell);
    if (!curve) return true;
    KyrListPtrKyrCurve curves;
    GetAllCurvesFromEdgeCurve(curve, curves);
    return curves.Size() > 1;
  }
  // `cell2` is only tested for null: the vertex is judged against the curve of `cell1`, so
  // swapping the two cells can change the answer.
  KyrEdgeCurve* curve = Cells::Dim(cell1) == 1 ? EdgeCurveOf(cell1) : nullptr;
  if (!curve) {
    KyrOrxnull();
    return false;
  }
  // A vertex whose point is on no edge curve at all borders; one lying on edge curves borders
  // only when it lies twice on the first cell's.
  int onAnyCurve = 0;
  const int count = PointsOnEdgeCurve(cell, curve, &onAnyCurve);
  return count < 0 || onAnyCurve == 0 || count >= 2;
}

bool KyrTopHiddenSeamCellManager::IsCellSharp(KyrCell* cell, KyrCell* cell1, KyrCell* cell2,
                                              KyrTopData* data) {
  if (!cell || !cell1 || !cell2 || !data) {
    KyrOrxnull();
    return false;
  }
  return !JoinSmoothly(data, cell, cell1, cell2);
}

// The output cell becomes a hidden seam between the incident cells that pair up across it, when
// its ancestors carried one: the incident cells are grouped by support (then by sharpness), the
// groups of two are the pairs recorded.
bool KyrTopHiddenSeamCellManager::PropagateOrxAttribute(
    KyrTopOrxAttributePropagateOption, KyrCell* cell, KyrBody* body, KyrCellHashTable* cells,
    KyrListPtrKyrTopCellWithOrxAttribute& records,
    KyrTopHashTableOfCellWithOrxAttributesState* faces,
    KyrTopHashTableOfCellWithOrxAttributesState* edges,
    KyrTopHashTableOfCellWithOrxAttributesState* others) {
  if (!cell || !body || !cells || !faces || !edges || !others) return false;
  KyrSoftwareConfiguration* configuration = KyrTopOrxAttributeManager::GetSoftwareConfiguration();
  // Without a configuration the level is 0, and SetHiddenSeamCell later refuses each pair, so
  // nothing is recorded.
  const int level =
      configuration
          ? configuration->GetOrxLevel("KyrTopHiddenSeamCellManager::PropagateOrxAttribute")
          : 0;
  const bool mustOnEach = KyrTopOrxAttributeManager::GetMustHSAttributeOnEachInputBody();
  const int cellDimension = Cells::Dim(cell);

  // When the seam is required on each input, `count` must equal the number of records. For an
  // output edge, a record with one labelled ancestor and a record without cells give 2 of 2 and
  // pass; if the second holds one unlabelled edge instead, the count stays 1 and propagation
  // stops.
  int count = 0;
  bool seamFound = false;
  for (KyrTopCellWithOrxAttribute* record : records) {
    if (!record) break;
    if (!mustOnEach && seamFound) break;
    if (record->GetNbCells() == 0) ++count;
    for (int i = 1; i <= record->GetNbCells(); ++i) {
      KyrCell* ancestor = nullptr;
      int labels = 0;
      record->GetCell(i, ancestor, labels);
      if (!ancestor) continue;
      if (labels & KyrTopOrxAttributeLabel_HiddenSeam) {
        ++count;
        seamFound = true;
        if (!mustOnEach) break;
      } else if (labels == 0 && Cells::Dim(ancestor) != cellDimension) {
        ++count;
      }
    }
  }
  if (mustOnEach && count != records.Size()) return false;
  if (!seamFound) return false;

  KyrListPtrKyrCell incident;
  if (KyrOrxCellTrackerImp* tracker = KyrTopOrxAttributeManager::GetCellTracker())
    tracker->GetIncidentCellList(cell, body, incident, 1);
  KyrTopData data(configuration);
  KyrListPtrKyrCell groups;
  KyrRawCollint sizes;
  GroupCellsBySupports(incident, groups, sizes, 1, &data, cell);
  // Smoothness replaces the grouping by support only if that gave no group of two. Two faces on
  // different supports give sizes 1, 1 and are grouped again; sizes 2, 1, 1 are kept.
  if (!sizes.Locate(2)) GroupCellsBySharpness(&data, cell, incident, groups, sizes);

  KyrListPtrKyrCell pairs;
  KyrListPtrKyrCell singles;
  bool nullMet = false;
  if (!SplitGroups(groups, sizes, pairs, singles, nullMet)) return false;
  // Taken before the singles are regrouped, because the edge case below depends on the first
  // grouping. One pair and two singles already make three groups, so the regrouping can serve
  // vertices only.
  const int nbGroups = sizes.Size();

  if (singles.Size() >= 2 && pairs.Size() > 0) {
    KyrTopOperator* op = KyrTopOrxAttributeManager::GetTopOperator();
    KyrTopData opData(configuration);
    if (op) op->GetTopData(opData);
    KyrListPtrKyrCell regrouped;
    KyrRawCollint regroupedSizes;
    GroupCellsBySharpness(&opData, cell, singles, regrouped, regroupedSizes);
    singles.RemoveAll();
    int position = 1;
    for (int g = 1; g <= regroupedSizes.Size(); ++g) {
      // A regrouped set of three or more goes back to the singles instead of ending the
      // propagation as in SplitGroups. The cells of a pair are appended next to each other, which
      // recordPairs relies on.
      const int size = regroupedSizes[g];
      for (int k = 0; k < size; ++k, ++position)
        (size == 2 ? pairs : singles).Append(regrouped[position]);
    }
  }

  // All or nothing on dimension: a single cell of another dimension means no pair is recorded.
  // Otherwise positions 1 and 2, 3 and 4, and so on form the pairs; SetHiddenSeamCell tests each
  // for smoothness again, and a refusal is not passed on.
  auto recordPairs = [&](int dimension) {
    for (KyrCell* c : pairs)
      if (Cells::Dim(c) != dimension) return;
    for (int i = 1; i + 1 <= pairs.Size(); i += 2)
      KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(cell, pairs[i], pairs[i + 1],
                                                       configuration);
  };
  if (cellDimension == 0) {
    if (singles.Size() > 0) {
      // Singles are accepted only when hidden seams are among them, so the edges must have their
      // attributes before the vertex is treated. With one pair and two singles, one of them a
      // seam, the rule below Level1 accepts (one seam is enough) and the later rule refuses (1 of
      // 2).
      int seams = 0;
      for (KyrCell* single : singles) seams += IsHiddenSeamCell(single, cells) ? 1 : 0;
      const int nbPairs = pairs.Size() / 2;
      const bool ok = level < KyrOrxVersionLevel_HiddenSeamPropagation_Level1
                          ? seams >= 1 && nbPairs < 2
                          : seams == singles.Size() && nbPairs < 2;
      if (!ok) return false;
    }
    recordPairs(1);
  } else if (nbGroups <= 1 && pairs.Size() > 0) {
    // An edge gets a seam only if its incident cells formed one single group of two, so a third
    // face around it prevents the recording.
    recordPairs(2);
  }
  // True tells only that a null cell was met while splitting the groups; pairs recorded without
  // one still answer false, so the answer does not show whether a seam was made.
  return nullMet;
}
