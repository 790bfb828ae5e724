// Who hears of the player's progress: the profile tells it the leaderboard score and the
// achievement each gain reaches, and each save it has made. The game context wires one that
// passes the reports on to the games service once the save that keeps their coins is made; a
// profile without one tells no one.
#pragma once

#include <string>
#include <vector>

class ProgressObserver {
  public:
    virtual ~ProgressObserver() = default;

    // The leaderboard score after a gain, already clamped to the 32 bits the service takes.
    virtual void scoreReached(int score, const char* leaderboardId) = 0;
    virtual void achievementReached(const char* achievementId) = 0;
    // A save of the profile has just been made (whether the file could be written or not).
    virtual void profileSaved() {}
};

// Holds what the profile reports until its next save, then passes it on in order: a process
// ended between a credit and its save must not have told the games service about coins the
// file never kept.
class ReportsAfterSave final : public ProgressObserver {
  public:
    explicit ReportsAfterSave(ProgressObserver& next) : sink(next) {}

    void scoreReached(int score, const char* leaderboardId) override;
    void achievementReached(const char* achievementId) override;
    void profileSaved() override;

    size_t waiting() const { return held.size(); }

  private:
    struct Report {
        bool isScore;
        int score;
        std::string id;
    };

    ProgressObserver& sink;
    std::vector<Report> held;
};
