#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrRawCollint;
class KyrTopData;

/// The create-domains tool: it wraps a list of cells (vertices, edges, faces, volumes) into
/// domains of a body (vertices in volume, wires, shells, lumps), each cell with the orientation
/// it takes in its domain. Made by the creation functions of KyrCreateTopCreateDomains.h, run
/// with Run() and released by the caller; CallTopToolsCreateDomains and
/// KyrTopBodyTools::BuildBody wrap it in one call.
///
/// Its work is done by the implementation KyrVqTopToolsCreateDomains and its extension object
/// KyrExtTopToolsCreateDomains: the run driver enters the extension, which hands over to the
/// tool's RunOperator; the tool's generic run comes back to the extension's grouping.
///
/// Errors: the model's internal error (KyrTopObjInternalError) 0x20010 for more orientations
/// than cells, 0x20007 when the given orientations admit no consistent grouping (raised after
/// the domains were handed to the caller's list); errors of the grouping builders pass on.
class KyrTopToolsCreateDomains : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopToolsCreateDomains_MetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The tool's work, entered from the extension when the run driver runs the tool: dispatches
  /// on the inputs-definition type and answers the run status (0 success).
  virtual int RunOperator() = 0;
  /// Keeps the input body active and makes sure that its inverse-link cache exists before the
  /// domains are built.
  virtual void RequireInverseCache() = 0;
  /// Forces the input body inactive before the domains are built.
  virtual void ForceInactivate() = 0;
  /// Wraps every closed shell built into a lump of its own.
  virtual void MakeClosedShellAsIsolatedLump() = 0;
  /// With `authorize` not 0, every exact run becomes the generic run, which may recompute the
  /// orientations; 0 clears it.
  virtual void AuthorizeAnyOrientation(unsigned char authorize) = 0;
  /// Appends the domains built by the last run to `domains`; answers 0, or 0x80004005 (list
  /// unchanged) when the last run did not succeed or no run was made.
  virtual long GetDomains(KyrListPtrKyrDomain& domains) = 0;
  /// Appends the orientations computed by a generic run (one per cell) to `orientations` and,
  /// when `changed` is given, writes there whether they differ from the input; answers 0, or
  /// 0x80004005 (nothing written) when the last run did not succeed or no run was made.
  virtual long GetOrientations(KyrRawCollint& orientations, unsigned char* changed = nullptr) = 0;

  KyrTopToolsCreateDomains(const KyrTopToolsCreateDomains&) = delete;
  KyrTopToolsCreateDomains& operator=(const KyrTopToolsCreateDomains&) = delete;

 protected:
  /// A tool on `factory` with the topological data `data`, freeze mode 1, and a new
  /// KyrExtTopToolsCreateDomains as its extension.
  KyrTopToolsCreateDomains(KyrGeoFactory* factory, const KyrTopData& data);
  /// A tool on `factory` reporting into `journal` (may be null), freeze mode 1, and a new
  /// KyrExtTopToolsCreateDomains as its extension.
  KyrTopToolsCreateDomains(KyrGeoFactory* factory, KyrOrxJournalList* journal);
};
