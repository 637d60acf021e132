/*
 * Adds a named amount to the player's cash or coin total, keeping coins within int range; any
 * other name changes nothing.
 */
#include "ui/MasterItemTable.h"

#include "frame/Game.h"

void MasterItemTable::GetGoods(std::string_view goodsName, int count) {
    PlayerData& player = Player();
    if (goodsName == "Cash_Free" || goodsName == "Cash") {
        player.Cash += static_cast<float>(count);
    } else if (goodsName == "Coin") {
        player.TotalGetCoin = base::ClampToInt(static_cast<double>(player.TotalGetCoin) + count);
    }
}
