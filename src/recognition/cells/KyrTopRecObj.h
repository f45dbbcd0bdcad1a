#pragma once

#include <cstdint>

#include "KyrOrxPool.h"

class KyrBody;
class KyrGeoFactory;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrTopOpInError;
class KyrTopRecContainer;
class KyrTopRecContext;
class KyrTopRecEdg;
class KyrTopRecFac;
class KyrTopRecVtx;

/// Base of every object of one extrusion recognition run: the vertex, edge, face, wire and skin
/// objects and the propagators. It keeps the run's container and context, a process-wide serial
/// tag, its kind (1 vertex, 2 edge, 3 face, 4 wire, 5 skin, 0 propagator), a failure counter and
/// the rejected flag that keeps it out of every skin and result.
///
/// Errors: RaiseInvalidInput throws "TopOpIntInvalidInput" (51) and RaiseBadTopology
/// "TopOpIntBadTopology" (15), catalogue "KyrTopologicalOperators", each counting the failure
/// first. A missing container is a null report.
class KyrTopRecObj {
 public:
  /// An object of kind `kind` of the run of `container` (a null container is a null report).
  KyrTopRecObj(KyrTopRecContainer* container, unsigned kind);
  virtual ~KyrTopRecObj();
  KyrTopRecObj(const KyrTopRecObj&) = delete;
  KyrTopRecObj& operator=(const KyrTopRecObj&) = delete;

  /// The typed casts: null here, the object itself in the matching class.
  virtual KyrTopRecVtx* GetAsRecVtx() { return nullptr; }
  virtual KyrTopRecEdg* GetAsRecEdg() { return nullptr; }
  virtual KyrTopRecFac* GetAsRecFac() { return nullptr; }
  /// The rejected flag: the object is left out of any skin or result.
  virtual bool IsRejected() const { return rejected_; }
  virtual void SetRejected() { rejected_ = true; }
  /// The container's dump level (0 switches every dump off).
  virtual int GetDumpLevel() const;
  /// Counts one failure.
  virtual void NoteFailure() { ++failures_; }
  /// Counts the failure, then throws "TopOpIntInvalidInput".
  [[noreturn]] virtual void RaiseInvalidInput() const;
  /// Counts the failure, then throws "TopOpIntBadTopology".
  [[noreturn]] virtual void RaiseBadTopology() const;
  /// Counts one error.
  virtual void NoteError() const { ++failures_; }

  /// The serial tag (the first object of the process gets 1).
  unsigned GetTag() const { return tag_; }
  /// The kind code.
  unsigned GetKind() const { return kind_; }
  bool IsKind(unsigned kind) const { return kind_ == kind; }
  /// Failures and errors counted so far.
  int GetFailureCount() const { return failures_; }

  // Services read through the container.
  /// Length tolerance of the run: the working factory's resolution.
  double GetResolution() const;
  double GetInternalTol() const;
  /// Angle tolerance (radians) of every angle comparison of the run.
  double GetAngularTol() const;
  double GetRecognizerLinearTol() const;
  double GetRecognizerAngularTol() const;
  bool HasRecognizerContext() const;
  KyrShell* GetShell() const;
  /// Hands `error` to the container, which makes it a warning or raises it.
  void ReportError(KyrTopOpInError* error) const;
  /// The context's non-manifold switch equals 1.
  bool IsNonManifoldMode() const;

  KyrTopRecContainer* GetContainer() const { return container_; }
  KyrTopRecContext* GetContext() const { return context_; }
  KyrBody* GetBody() const { return body_; }
  KyrGeoFactory* GetGeoFactory() const { return factory_; }
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// The configuration's general level, asked once at construction.
  short GetLevel() const { return level_; }

  /// Throws the internal error `message` (code `code`) of the catalogue of this subsystem.
  [[noreturn]] static void Raise(const char* message, int code);
  /// "TopOpIntInvalidInput" (51) and "TopOpIntBadTopology" (15) without counting.
  [[noreturn]] static void ThrowInvalidInput();
  [[noreturn]] static void ThrowBadTopology();

 protected:
  unsigned tag_ = 0;
  KyrTopRecContainer* container_ = nullptr;
  KyrTopRecContext* context_ = nullptr;
  KyrBody* body_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  short level_ = 0;
  unsigned kind_ = 0;
  mutable int failures_ = 0;
  bool rejected_ = false;
};
