#pragma once

#include <cstdint>

#include "KyrExtrapolationToolsForSplit.h"
#include "KyrListTypes.h"
#include "KyrUnlimitedPlaneBodiesForSplit.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSurface;
class KyrVoBContactCheck;

/// The library's entry for splitting a body by a splitting body or by a surface, with the
/// choices of the callers of higher libraries.
///
/// Engine mode: -1 automatic (a bounded planar face is first tried in mode 0, else mode 2), 0
/// keep the volumes the splitter does not touch, 1 remove them, 2 plane mode (an unlimited-plane
/// splitter positions them against the plane; another splitter keeps them). Engine side: 1 the
/// side over the splitter, -1 the side under it, 2 both sides.
class KyrSplitTools {
 public:
  /// Splits `body` by `splitter` or by `surface` (exactly one of them) in `mode` keeping `side`
  /// (see the class comment) on `factory` with `configuration`. The splitter may first be
  /// prolonged by a tool of the caller (`extrapolation` 1 or 2, made by `create` with `limit`);
  /// the split's journal, corrected, goes into `journal` (may be null); `check` (may be null) is
  /// handed to the split. Out arguments, each may be null: `removed` whether the split removed
  /// volumes, `uncut` the volumes the splitter did not cut (not for an unlimited plane),
  /// `complementary` the body of the removed volumes. Answers the result body, or null.
  /// Inconsistent arguments go to the null report (and, when the work cannot go on, null is
  /// answered); errors of the split and of the tool are raised again as operator errors once
  /// every temporary body is gone.
  static KyrBody* SplitEngine(short mode, short side, KyrGeoFactory* factory,
                              KyrSoftwareConfiguration* configuration, KyrBody* body,
                              KyrBody* splitter, KyrSurface* surface, KyrOrxJournalList* journal,
                              KyrVoBContactCheck* check, KyrDynExtrapolationMode extrapolation,
                              KyrDynExtrapolationLimit limit,
                              KyrCreateExtrapolationToolsForSplit create, unsigned char* removed,
                              KyrListPtrKyrCell* uncut, KyrBody** complementary);

  /// The hash of a pointer key of the library's pointer hash tables: the pointer's value
  /// shifted right by 2, kept to 32 bits.
  static uint32_t HashPointer(const void* key);
  /// The comparison of two pointer keys: 0 when they are the same pointer, 1 otherwise.
  static int ComparePointers(const void* first, const void* second);

 private:
  /// The split in `mode` (0, 1 or 2), the steps of the engine after the mode is chosen.
  static KyrBody* SplitInMode(short mode, short side, KyrGeoFactory* factory,
                              KyrSoftwareConfiguration* configuration, KyrBody* body,
                              KyrBody* splitter, KyrSurface* surface, KyrOrxJournalList* journal,
                              KyrVoBContactCheck* check, KyrDynExtrapolationMode extrapolation,
                              KyrDynExtrapolationLimit limit,
                              KyrCreateExtrapolationToolsForSplit create, unsigned char* removed,
                              KyrListPtrKyrCell* uncut, KyrBody** complementary);
};

/// Whether `surface` lies on a plane.
bool IsPlanarSurfaceForSplit(KyrSurface* surface);
/// A new one-face body on `surface` in `factory` (its own limits; a plane without limits of its
/// own, the square of side the model size about its origin); its face is reported created into
/// `journal` when given. Null for a missing factory or surface.
KyrBody* CreateBodyFromSurfaceForSplit(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, KyrSurface* surface,
                                       KyrOrxJournalList* journal);
