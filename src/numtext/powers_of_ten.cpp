// The two factor tables, written out by tools/make_powers_of_ten.py; tests
// recompute every entry with exact integers and check that the script still
// writes exactly these lines.
#include "numtext/powers_of_ten.hpp"

namespace tapsplit {

const std::array<Extended, power_of_ten_factor_count> powers_of_ten = {{
    {0xA000000000000000, 3, false},  // 1e1
    {0xC800000000000000, 6, false},  // 1e2
    {0xFA00000000000000, 9, false},  // 1e3
    {0x9C40000000000000, 13, false},  // 1e4
    {0xC350000000000000, 16, false},  // 1e5
    {0xF424000000000000, 19, false},  // 1e6
    {0x9896800000000000, 23, false},  // 1e7
    {0xBEBC200000000000, 26, false},  // 1e8
    {0x8E1BC9BF04000000, 53, false},  // 1e16
    {0xD3C21BCECCEDA100, 79, false},  // 1e24
    {0x9DC5ADA82B70B59E, 106, false},  // 1e32
    {0xEB194F8E1AE525FD, 132, false},  // 1e40
    {0xAF298D050E4395D7, 159, false},  // 1e48
    {0x82818F1281ED44A0, 186, false},  // 1e56
    {0xC2781F49FFCFA6D5, 212, false},  // 1e64
    {0x93BA47C980E98CE0, 425, false},  // 1e128
    {0xE070F78D3927556B, 637, false},  // 1e192
    {0xAA7EEBFB9DF9DE8E, 850, false},  // 1e256
    {0x81842F29F2CCE376, 1063, false},  // 1e320
}};

const std::array<Extended, power_of_ten_factor_count> negative_powers_of_ten = {{
    {0xCCCCCCCCCCCCCCCD, -4, false},  // 1e-1
    {0xA3D70A3D70A3D70A, -7, false},  // 1e-2
    {0x83126E978D4FDF3B, -10, false},  // 1e-3
    {0xD1B71758E219652C, -14, false},  // 1e-4
    {0xA7C5AC471B478423, -17, false},  // 1e-5
    {0x8637BD05AF6C69B6, -20, false},  // 1e-6
    {0xD6BF94D5E57A42BC, -24, false},  // 1e-7
    {0xABCC77118461CEFD, -27, false},  // 1e-8
    {0xE69594BEC44DE15B, -54, false},  // 1e-16
    {0x9ABE14CD44753B53, -80, false},  // 1e-24
    {0xCFB11EAD453994BA, -107, false},  // 1e-32
    {0x8B61313BBABCE2C6, -133, false},  // 1e-40
    {0xBB127C53B17EC159, -160, false},  // 1e-48
    {0xFB158592BE068D2F, -187, false},  // 1e-56
    {0xA87FEA27A539E9A5, -213, false},  // 1e-64
    {0xDDD0467C64BCE4A1, -426, false},  // 1e-128
    {0x91FF83775423CC06, -638, false},  // 1e-192
    {0xC0314325637A193A, -851, false},  // 1e-256
    {0xFD00B897478238D1, -1064, false},  // 1e-320
}};

}  // namespace tapsplit
