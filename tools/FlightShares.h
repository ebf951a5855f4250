#pragma once
// How a flight of n icons carries `earn` between them: each landing brings the whole share
// earn / n, and the one that completes the n shares also brings the rest (when the shares
// are 0, that is the first). The balance is credited whole before the icons fly; this only
// says what the counter shows landing.
class FlightShares {
 public:
  FlightShares(int earn, int n) : earn_(earn), n_(n > 0 ? n : 1) {}

  int share() const { return earn_ / n_; }
  int landed() const { return landed_; }
  int icons() const { return n_; }
  // What the next landing brings.
  int Land() {
    int brought = share();
    landed_ += brought;
    if (landed_ == share() * n_ && landed_ < earn_) {
      brought += earn_ - landed_;
      landed_ = earn_;
    }
    return brought;
  }

 private:
  int earn_;
  int n_;
  int landed_ = 0;
};
