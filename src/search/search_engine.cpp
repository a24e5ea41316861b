/*
 * Keeps references to the phone data, street table, block buffer, sink and messenger that the
 * searches share.
 */
#include "search/search_engine.h"

namespace abonix {

SearchEngine::SearchEngine(TPhoneData& phone_data, TStreetTable& street_table, BlockBuffer& buffer,
                           ResultSink& sink, Messenger& messenger)
    : PhoneData(phone_data),
      StreetTable(street_table),
      Buffer(buffer),
      Sink(&sink),
      Msg(&messenger) {}

}  // namespace abonix
