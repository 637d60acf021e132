#include <optional>

#include "base/Log.h"
#include "online/PrivateFile.h"
#include "online/client/Transport.h"
#include "online/service/Service.h"

namespace online {
namespace {

// Runs the service inside the game. A database that cannot be opened fails the requests, not the game, and
// is tried again with each of them.
class EmbeddedTransport final : public Transport {
public:
    EmbeddedTransport(std::filesystem::path file, ServiceOptions options)
        : file_(std::move(file)), options_(std::move(options)) {
        Open();
    }

    bool IsRemote() const override { return false; }

    Reply Post(const Request& request) override {
        if (isAbandoned_) return ErrorReply(kNoReply, "the game has ended");
        if (!service_) Open();
        return service_ ? service_->Handle(request) : ErrorReply(kNoReply, "the database cannot be opened");
    }

    void Abandon() override {
        isAbandoned_ = true;
        if (service_) service_->LeaveAsKilled();
    }

private:
    void Open() {
        try {
            OpenOrReplace();
        } catch (const std::exception& error) {
            base::Log("The embedded service cannot start: {}", error.what());
        }
    }

    // The player's progress is in the save file, and must not be locked away behind a damaged database.
    void OpenOrReplace() {
        try {
            service_.emplace(file_, options_);
        } catch (const DamagedDatabase& error) {
            base::Log("Starting a new service database: {}", error.what());
            SetAside(file_);
            service_.emplace(file_, options_);
        }
    }

    std::filesystem::path file_;
    ServiceOptions options_;
    std::optional<Service> service_;
    bool isAbandoned_ = false;
};

}  // namespace

std::unique_ptr<Transport> MakeEmbeddedTransport(std::filesystem::path databaseFile, ServiceOptions options) {
    return std::make_unique<EmbeddedTransport>(std::move(databaseFile), std::move(options));
}

}  // namespace online
