#pragma once

#include <cstdint>

#include "KyrSubdTypes.h"

class KyrVqBody;
class KyrVqDomain;
class KyrVqLump;
class KyrVqShell;
class KyrVqVertexInVolume;
class KyrVqVolume;
class KyrVqWire;

/// Walks the domains of one body and, inside its lumps, the volumes and the located shells of
/// each volume. A shell that is a domain of the body is a surfacic shell; a shell reached through
/// a lump and a volume is a volumic shell.
///
/// Positions count from 1; 0 is before the first item and count + 1 after the last. Every move
/// checks the position before and after it; any misuse (moving past either end, a lump query
/// outside a lump, a shell query without a volume, an unknown shell location, a broken position)
/// raises the engine internal error 0x2000d. Moves answer the item reached, null past an end.
class KyrVqBodyIterator {
 public:
  /// An iterator before the first domain of `body`. Throws 0x2000d for a null body.
  explicit KyrVqBodyIterator(KyrVqBody* body);
  KyrVqBodyIterator(const KyrVqBodyIterator& other) = default;
  KyrVqBodyIterator& operator=(const KyrVqBodyIterator& other) = default;
  /// Clears the pointers (the body is not owned).
  virtual ~KyrVqBodyIterator();

  /// Re-reads the body's domain count and goes back before the first domain.
  void Reinitialize();
  /// Goes after the last domain; the volume and shell positions are left as they are.
  void GoToEnd();

  /// One domain forward or back, whatever its kind; throws 0x2000d past either end.
  KyrVqDomain* NextBodyDomain();
  KyrVqDomain* PreviousBodyDomain();
  /// Forward or back to the next domain of the kind.
  KyrVqLump* NextLump();
  KyrVqLump* PreviousLump();
  KyrVqShell* NextSurfacicShell();
  KyrVqShell* PreviousSurfacicShell();
  KyrVqWire* NextWire();
  KyrVqWire* PreviousWire();
  KyrVqVertexInVolume* NextVertexInVolume();
  KyrVqVertexInVolume* PreviousVertexInVolume();

  /// One volume forward or back in the current lump; throws 0x2000d outside a lump.
  KyrVqVolume* NextVolumeInLump();
  KyrVqVolume* PreviousVolumeInLump();
  /// One shell forward or back in the current volume, with `location` 1 for an outer shell, -1
  /// for an inner one and 0 for a full one; throws 0x2000d without a current volume.
  KyrVqShell* NextShellInVolume(short& location);
  KyrVqShell* PreviousShellInVolume(short& location);
  /// Every volume of every lump; `lump` (optional) receives the lump entered by the move, else
  /// null.
  KyrVqVolume* NextVolume(KyrVqLump** lump = nullptr);
  KyrVqVolume* PreviousVolume(KyrVqLump** lump = nullptr);
  /// Every shell of every volume of every lump, with its location flag; `volume` and `lump`
  /// (optional) receive the volume and the lump entered by the move, else null.
  KyrVqShell* NextVolumicShell(short& location, KyrVqVolume** volume = nullptr,
                               KyrVqLump** lump = nullptr);
  KyrVqShell* PreviousVolumicShell(short& location, KyrVqVolume** volume = nullptr,
                                   KyrVqLump** lump = nullptr);
  /// Every volumic and every surfacic shell, in domain order.
  KyrVqShell* NextShell();
  KyrVqShell* PreviousShell();
  /// Back before the first volume of the current lump (throws 0x2000d outside a lump).
  void RewindShellInLump();
  /// Back before the first shell of the current volume (throws 0x2000d without one).
  void RewindShellInVolume();

  /// Position tests (TRUE or FALSE).
  KyrSubdBoolean IsBeforeFirstDomain() const;
  KyrSubdBoolean IsOnFirstDomain() const;
  KyrSubdBoolean IsOnLastDomain() const;
  KyrSubdBoolean IsAfterLastDomain() const;
  /// Tests inside the current lump (throw 0x2000d outside a lump).
  KyrSubdBoolean IsOnFirstVolumeInLump() const;
  KyrSubdBoolean IsOnLastVolumeInLump() const;
  /// Tests inside the current volume (throw 0x2000d without one).
  KyrSubdBoolean IsOnFirstShellInVolume() const;
  KyrSubdBoolean IsOnLastShellInVolume() const;
  /// Whether the iterator is on the first (last) shell of the current lump; throws 0x2000d
  /// outside a lump; FALSE without a current volume.
  KyrSubdBoolean IsOnFirstShellInLump() const;
  KyrSubdBoolean IsOnLastShellInLump() const;

  /// Counts from the start of the body; the iterator is left where it was.
  int32_t GetNbLumps();
  int32_t GetNbSurfacicShells();
  int32_t GetNbWires();
  int32_t GetNbVerticesInVolume();
  int32_t GetNbShells();
  int32_t GetNbVolumes();
  int32_t GetNbVolumicShells();
  /// Shells of all the volumes of the current lump (throws 0x2000d outside a lump).
  int32_t GetNbShellsInLump();
  /// Shells of the current volume (throws 0x2000d without one).
  int32_t GetNbShellsInVolume();

  /// The body made of the lumps (surfacic shells, wires, vertices in volume) of the iterated
  /// body: the body itself when every domain is of the kind, null when none is, else a new body
  /// of the iterated body's factory holding those domains (located 3) in domain order. The
  /// iterator is left where it was. Throws 0x2000d without a factory or when the new body
  /// cannot be made.
  KyrVqBody* CreateBodyFromLumps();
  KyrVqBody* CreateBodyFromShells();
  KyrVqBody* CreateBodyFromWires();
  KyrVqBody* CreateBodyFromVIV();
  /// Distributes the domains over up to four bodies (lumps, surfacic shells, wires, vertices in
  /// volume), each domain added located 3; a kind whose argument is null is skipped, a null
  /// body pointed to is made in the factory on first need, a body given is added to. The
  /// iterator is left where it was, also when an error passes (the error is thrown again).
  void SplitBodyPerDimension(KyrVqBody** lumps, KyrVqBody** shells, KyrVqBody** wires,
                             KyrVqBody** verticesInVolume);

  /// The current domain, volume and shell (null outside).
  KyrVqDomain* GetCurrentDomain() const { return domain_; }
  KyrVqVolume* GetCurrentVolume() const { return volume_; }
  KyrVqShell* GetCurrentShell() const { return shell_; }

 private:
  struct Position {
    int32_t domainPosition;
    KyrVqDomain* domain;
    int32_t volumePosition;
    KyrVqVolume* volume;
    int32_t shellPosition;
    KyrVqShell* shell;
  };
  Position Save() const;
  KyrVqBody* MakeEmptyBody() const;
  KyrVqBody* CreateBodyOfKind(unsigned typeCode);
  void Restore(const Position& position);
  void Check() const;
  void ResetLump();
  KyrVqDomain* DomainAt(int32_t position) const;
  KyrVqDomain* StepDomain(int direction, unsigned typeCode);
  KyrVqLump* CurrentLump() const;
  int32_t VolumeCount() const;
  int32_t ShellCount() const;
  KyrVqShell* StepShellInVolume(int direction, short& location);
  KyrVqVolume* StepVolumeInLump(int direction);
  void EnterLumpAtEnd();
  void EnterVolumeAtEnd();
  bool OnLastShellOfLump() const;
  bool OnFirstShellOfLump() const;

  KyrVqBody* body_ = nullptr;
  int32_t domainCount_ = 0;
  int32_t domainPosition_ = 0;
  KyrVqDomain* domain_ = nullptr;
  int32_t volumePosition_ = 0;
  KyrVqVolume* volume_ = nullptr;
  int32_t shellPosition_ = 0;
  KyrVqShell* shell_ = nullptr;
};
