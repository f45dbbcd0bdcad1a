#pragma once

#include "KyrBody.h"
#include "KyrIPGMTopOperator.h"
#include "KyrRawColl.h"
#include "KyrTopSharpness.h"
#include "KyrUnicodeString.h"

class KyrEdge;
class KyrShell;
class KyrVertex;

/// The interface of the propagation of edges (identifier "IID_KyrIPGMTopPropagationEdge").
class KyrIPGMTopPropagationEdge : public KyrIPGMTopOperator {
 public:
  /// Fills `cells` with the propagated edges.
  virtual void GetResultListEdges(KyrListPtrKyrCell& cells) = 0;
  /// Sets the rolling edges.
  virtual void SetRollingEdges(const KyrListPtrKyrEdge* edges) = 0;
  /// Sets the propagation type.
  virtual void SetPropagationType(KyrBody::KyrPropagationTypePr3 type) = 0;
  /// Sets the body.
  virtual void SetBody(KyrBody* body) = 0;
  /// Sets the shell.
  virtual void SetShell(KyrShell* shell) = 0;
  /// The propagated edges.
  virtual KyrListPtrKyrEdge* GetListOfEdge() = 0;
  /// The first faces of the edges.
  virtual KyrListPtrKyrFace* GetListOfFace1() = 0;
  /// The second faces of the edges.
  virtual KyrListPtrKyrFace* GetListOfFace2() = 0;
  /// The orientations of the edges.
  virtual KyrRawCollint* GetListOfOrientation() = 0;
  /// The start vertex of the chain.
  virtual KyrVertex* GetStartVertex() = 0;
  /// The end vertex of the chain.
  virtual KyrVertex* GetEndVertex() = 0;
  /// The body.
  virtual KyrBody* GetBody() = 0;
  /// The shell.
  virtual KyrShell* GetShell() = 0;
  /// The sharpness of the chain.
  virtual KyrTopSharpness GetSharpness() = 0;
  /// The propagation type.
  virtual KyrBody::KyrPropagationTypePr3 GetPropagationType() = 0;
  /// Dumps the operator under `title`.
  virtual void DumpInterne(KyrUnicodeString title) = 0;
  /// Initialises the shell.
  virtual void InitShell() = 0;
  /// Starts the chain at `edge`.
  virtual void AddFirstEdge(KyrEdge* edge) = 0;
  /// Starts the chain at `edge` of `body` with the type and shell.
  virtual void AddFirstEdge(KyrBody* body, KyrEdge* edge, KyrBody::KyrPropagationTypePr3 type,
                            KyrShell* shell) = 0;
  /// Adds an edge at `position`.
  virtual int AddEdge(KyrEdge* edge, int position) = 0;
  /// Removes an edge.
  virtual void RemoveEdge(KyrEdge* edge) = 0;
  /// A new interface object over a clone of the operator (one reference, the caller's); null when
  /// the operator gives no clone.
  virtual KyrIPGMTopPropagationEdge* Clone() = 0;
};
