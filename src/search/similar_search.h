#pragma once
// What a search that found nothing offers instead: the first reading of the panel's texts (see
// similar_readings.h) that finds rows, with how many it finds.

#include <cstdint>
#include <string>

#include "search/similar_readings.h"

namespace abonix {

struct SimilarOffer {
  SimilarReading Reading;
  std::int32_t Count = 0;  // rows the reading finds, up to the row cap
};

// The offer as a line of text, UTF-8: "Возможно, «Иванов» (другая раскладка): 248".
std::string SimilarOfferText(const SimilarOffer& offer);

}  // namespace abonix
