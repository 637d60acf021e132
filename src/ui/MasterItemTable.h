#pragma once

#include "frame/Fwd.h"

// Grants goods by name. It saves nothing and redraws nothing.
class MasterItemTable final : public Component {
public:
    enum class GoodsKind { Coin, Cash_Free, Cash };

    void GetGoods(std::string_view goodsName, int count);
    void GetItemAdress(std::string_view /*keyName*/, std::string_view /*ImgAdress*/) {}

    GoodsKind goodsKind{};
};
