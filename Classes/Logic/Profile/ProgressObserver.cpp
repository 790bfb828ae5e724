#include "Logic/Profile/ProgressObserver.h"

#include <utility>

void ReportsAfterSave::scoreReached(int score, const char* leaderboardId) {
    held.push_back({true, score, leaderboardId ? leaderboardId : ""});
}

void ReportsAfterSave::achievementReached(const char* achievementId) {
    held.push_back({false, 0, achievementId ? achievementId : ""});
}

void ReportsAfterSave::profileSaved() {
    // Taken out first: a report that leads to another save must not send this batch twice.
    std::vector<Report> due = std::exchange(held, {});
    for (const Report& report : due) {
        if (report.isScore) {
            sink.scoreReached(report.score, report.id.c_str());
        } else {
            sink.achievementReached(report.id.c_str());
        }
    }
    sink.profileSaved();
}
