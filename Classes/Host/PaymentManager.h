// Store purchases: asks the host to buy a product and credits the coins it completes. Each
// game context holds one.
#pragma once

class HostServices;
class PlayerProfile;

class PaymentManager {
  public:
    // The current game context's.
    static PaymentManager* shared();
    PaymentManager(HostServices& hostServices, PlayerProfile& player)
        : host(hostServices), profile(player) {}

    void buyFeature(const char* productId);

    // The host's answers; run on the main thread.
    void onComplete(const char* productId);
    void onCancel();

    // Coins a product id credits, 0 for an id outside the store's table.
    static long coinsForProduct(const char* productId);

  private:
    HostServices& host;
    PlayerProfile& profile;
};
