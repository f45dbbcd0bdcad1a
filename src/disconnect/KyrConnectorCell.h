#pragma once

#include "KyrWorkCell.h"

class KyrSplitConnector;

/// A junction of the disconnect engine (rank 1), where skin cells meet.
class KyrConnectorCell : public KyrWorkCell {
 public:
  /// A connector cell of `engine` ("KyrConnectorCell constructor, no engine" without one), with
  /// the next connector index.
  explicit KyrConnectorCell(KyrDisconnectEngine* engine);
  ~KyrConnectorCell() override;

  int GetRank() const override { return 1; }
  int GetIndex() const override { return index_; }
  KyrConnectorCell* GetConnectorCell() override { return this; }
  /// "C<index> ", then unless `brief` "links: " and the brief dump of every linked cell.
  void Dump(int brief) override;
  KyrWorkCell* GetWorkCell() { return this; }

  /// Links this connector to the `order` skin cells, Left where the flag is 0, Right otherwise.
  void LinkSkinCells(int order, KyrSkinCell** skinCells, const int* flags);

  KyrSplitConnector* GetSplitConnector() const { return splitConnector_; }
  void SetSplitConnector(KyrSplitConnector* connector) { splitConnector_ = connector; }

 private:
  int index_ = 0;
  KyrSplitConnector* splitConnector_ = nullptr;
};
