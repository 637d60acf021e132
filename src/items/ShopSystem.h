#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Makes the shop's diamond pack cards, one for each row of Dravik_ChargeShop.
class ShopSystem final : public Component {
public:
    void SetCashBoxUi();
    void SetCashBuyBtn(int num);
    void OnClickBuyCash(int num);
    void SetTimeChestBoxDataList();
};

}  // namespace Quorvel::qox
