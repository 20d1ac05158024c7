#include "core/memory_conversion.hpp"

#include <cstring>

#include "core/byte_source.hpp"
#include "core/counting_pass.hpp"
#include "core/text_input.hpp"
#include "core/text_output.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit {
namespace {

struct Room {
    char* data;
    std::size_t size;
    std::size_t used;
};

// Takes what fits; a short count is a refused write, as on a full disk.
std::size_t take_into_room(void* context, const char* bytes, std::size_t count) {
    Room& room = *static_cast<Room*>(context);
    const std::size_t left = room.size - room.used;
    const std::size_t take = count < left ? count : left;
    if (take > 0) std::memcpy(room.data + room.used, bytes, take);
    room.used += take;
    return take;
}

}  // namespace

MemoryConversion convert_in_memory(std::string_view source, std::span<char> room) {
    MemoryBytes bytes{reinterpret_cast<const unsigned char*>(source.data()), source.size(), 0};
    TextInput input(ByteSource::of_memory(bytes));
    const TapCount count = count_taps(input);
    if (count.refusal) return {*count.refusal, 0, 0};
    // Bytes in memory always read again from their first byte.
    input.rewind();

    Room into{room.data(), room.size(), 0};
    TextOutput output(take_into_room, &into);
    const Outcome written = write_radix2_file(input, output, count, "");
    return {close_destination(written, output), count.taps, into.used};
}

}  // namespace tapsplit
