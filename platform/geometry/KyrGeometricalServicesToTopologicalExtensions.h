#pragma once

class KyrVqduplicateManager;

/// The geometric services that the platform offers to the topological extensions (the
/// attribute cloning that follows a duplication). One implementation at most is registered for
/// the process; the model asks for it with GetServices and hands it the duplicate manager of a
/// finished duplication, whose clonable-attribute records the services then process.
class KyrGeometricalServicesToTopologicalExtensions {
 public:
  KyrGeometricalServicesToTopologicalExtensions() = default;
  KyrGeometricalServicesToTopologicalExtensions(
      const KyrGeometricalServicesToTopologicalExtensions&) = delete;
  KyrGeometricalServicesToTopologicalExtensions& operator=(
      const KyrGeometricalServicesToTopologicalExtensions&) = delete;
  virtual ~KyrGeometricalServicesToTopologicalExtensions();

  /// The first service: processes the clonable-attribute records that `manager` gathered while
  /// it served a duplication. The manager stays its maker's.
  virtual void ProcessDuplicateManager(KyrVqduplicateManager* manager) = 0;

  /// The registered services, null when none is registered (the default of this platform).
  static KyrGeometricalServicesToTopologicalExtensions* GetServices();
  /// Registers `services` (not owned; null unregisters) and answers the former registration.
  static KyrGeometricalServicesToTopologicalExtensions* SetServices(
      KyrGeometricalServicesToTopologicalExtensions* services);

  /// Whether replay records carry the journal of each recorded run's result (the replay with
  /// journaling of the recording tools): off unless switched on for the process.
  static bool KyrOrxReplayWithJournaling();
  /// Switches the replay with journaling on or off; answers the former setting.
  static bool SetReplayWithJournaling(bool on);
};
