#pragma once
// The shop's entity record. It has no fields: nothing creates or reads one, and the shop's
// state lives in the shop table and the replies of the shop requests.

namespace arpg::model {

class ShopEntity {};

}  // namespace arpg::model
