#pragma once

/// The verdict of a topology or geometry comparison (KyrCompareTopoContext). Same is the only
/// verdict of identity.
enum KyrCompareTopologyOutcome : int {
  Outcome_Unset = 0,           ///< no answer yet
  Outcome_Unknown = 1,         ///< no verdict (geometry comparison off, or an unmapped result)
  Outcome_Same = 2,            ///< the two objects are the same
  Outcome_Different = 3,       ///< they differ
  Outcome_NotImplemented = 4,  ///< a comparison that is not implemented was met
  Outcome_Error = 5            ///< the comparison failed (null, kinds differ, missing data)
};

/// The text of `outcome` as records write it ("Outcome_Unset" ... "Outcome_Error"); "" for a
/// value outside 0 to 5.
const char* KyrCompareTopologyOutcomeText(int outcome);

/// The text of `outcome` as the comparison record writes it; a value outside the table is a null
/// report and gives "".
const char* WriteCompareTopologyOutcome(const KyrCompareTopologyOutcome& outcome);
/// The outcome whose text is `text`; any other text (null included) is a null report and gives
/// Outcome_Unset.
KyrCompareTopologyOutcome ReadCompareTopologyOutcome(const char* text);
