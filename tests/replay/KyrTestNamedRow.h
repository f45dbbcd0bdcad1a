#pragma once

/// Makes the rows of a table of cases: `Row(name)` is a row of `RowT` with its default values,
/// `Row(name, change)` one that `change` (a callable taking `RowT&`) alters from them.
template <class RowT>
struct KyrTestNamedRow {
  RowT operator()(const char* name) const {
    RowT row;
    row.name = name;
    return row;
  }
  template <class F>
  RowT operator()(const char* name, F change) const {
    RowT row = (*this)(name);
    change(row);
    return row;
  }
};
