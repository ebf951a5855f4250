#pragma once
// How strictly JsonRecord matches a text's keys to a record's fields.

struct JsonReadOptions {
  // Saved records written by older builds may differ in the case of their keys.
  bool caseInsensitiveKeys = false;
};
