#pragma once

#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

/// The closed unit cube of KyrTestBrep with its cells as interfaces, by dimension (0 vertices,
/// 1 edges, 2 faces, 3 volumes), in the body's order. Every cell and the body carry distinct
/// persistent tags: 100 * (dimension + 1) + rank for a cell, 1 for the body.
struct KyrFastRunCubeCells {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  std::vector<KyrCell*> cells[4];

  KyrFastRunCubeCells() {
    brep.Body()->SetPersistentTag(1);
    for (short d = 0; d < 4; ++d) {
      KyrListPtrKyrCell list;
      brep.Body()->GetAllCells(list, d);
      for (int i = 1; i <= list.Size(); ++i) {
        cells[d].push_back(list[i]);
        list[i]->GetBoundImplementation()->SetPersistentTag(100 * (d + 1) + i);
      }
    }
  }

  /// The persistent tag of `cell`.
  static int TagOf(const KyrCell* cell) {
    return cell->GetBoundImplementation()->GetPersistentTag();
  }
  /// Every cell of every dimension, vertices first.
  KyrListPtrKyrCell AllCells() const {
    KyrListPtrKyrCell all;
    for (const auto& dimension : cells) {
      for (KyrCell* cell : dimension) all.Append(cell);
    }
    return all;
  }
};
