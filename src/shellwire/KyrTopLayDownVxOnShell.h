#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The lay-down of the vertices of a vertex body on the faces of a shell body: for each vertex
/// the nearest point of the faces within the tolerance becomes a new vertex of the shell (on
/// the face, or on an edge of it). The result body holds the shells with their new vertices;
/// the journal says each new vertex was made from the input vertex and the cells of the shell
/// it lies on. Covered faces restrict the faces searched. Made by KyrCreateTopLayDownVxOnShell.
///
/// Errors: "TopOpInHybOpInvalidKeepRemoveInput_ERR_6606" (catalogue
/// "KyrTopologicalOperators") for a covered face outside the shell body, with a diagnosis
/// located on a body made around that face; the engine's internal error 0x2000d for covered
/// faces given twice or empty and for a vertex domain or target shell of the wrong dimension.
class KyrTopLayDownVxOnShell : public KyrTopOperator {
 public:
  ~KyrTopLayDownVxOnShell() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The search tolerance.
  virtual double GetTolerance() = 0;
  /// The single shell to lay down on, null when every candidate shell is.
  virtual KyrDomain* GetTargetShell() = 0;
  /// Restricts the search to `faces` (see the implementation).
  virtual void SetCoveredFaces(KyrListPtrKyrFace* faces) = 0;
  /// Sets the tolerance (no bound is checked).
  virtual void SetTolerance(double tolerance) = 0;
  /// Reserved: does nothing.
  virtual void Reserved1() = 0;
  /// Sets the single shell to lay down on.
  virtual void SetTargetShell(KyrDomain* shell) = 0;
  /// Sets the single vertex domain to lay down.
  virtual void SetVertexDomain(KyrDomain* domain) = 0;
  /// Reserved: does nothing.
  virtual void Reserved2() = 0;

 protected:
  KyrTopLayDownVxOnShell(KyrGeoFactory* factory, const KyrTopData& data);
};

/// A new lay-down of the vertices of `vertexBody` on `shellBody`. No argument is checked; a
/// platform error raised while making the operator is raised again from here.
KyrTopLayDownVxOnShell* KyrCreateTopLayDownVxOnShell(KyrGeoFactory* factory, KyrTopData* data,
                                                     KyrBody* vertexBody, KyrBody* shellBody);

/// Throws the covered-faces error: a new body of `factory` holds the domains of `cell` (made
/// with the create-domains operator), and the error "TopOpInHybOpInvalidKeepRemoveInput_ERR_6606"
/// of "KyrTopologicalOperators" carries a diagnosis located on that body.
[[noreturn]] void KyrComputeAndThrowErrorForCoveredFaces(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrCell* cell);
