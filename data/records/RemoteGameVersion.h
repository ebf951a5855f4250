#pragma once
// The remote "VersionGame" value; its values are not used, its presence lets a fetch through.

struct RemoteGameVersion {
  int android = 0;
  int ios = 0;

  template <class V>
  void Fields(V& v) {
    v("android", android);
    v("ios", ios);
  }
};
