11 Agriculture, forestry, fishing and hunting
 111 Crop production
  1111 Oilseed and grain farming
   11111 Soybean farming
    111110 Soybean farming
   11112 Oilseed (except soybean) farming
    111120 Oilseed (except soybean) farming
   11113 Dry pea and bean farming
    111130 Dry pea and bean farming
   11114 Wheat farming
    111140 Wheat farming
   11115 Corn farming
    111150 Corn farming
   11116 Rice farming
    111160 Rice farming
   11119 Other grain farming
    111190 Other grain farming
  1112 Vegetable and melon farming
   11121 Vegetable and melon farming
    111211 Potato farming
    111219 Other vegetable (except potato) and melon farming
  1113 Fruit and tree nut farming
   11131 Orange groves
    111310 Orange groves
   11132 Citrus (except orange) groves
    111320 Citrus (except orange) groves
   11133 Non-citrus fruit and tree nut farming
    111330 Non-citrus fruit and tree nut farming
  1114 Greenhouse, nursery and floriculture production
   11141 Food crops grown under cover
    111411 Mushroom production
    111419 Other food crops grown under cover
   11142 Nursery and floriculture production
    111421 Nursery and tree production
    111422 Floriculture production
  1119 Other crop farming
   11191 Tobacco farming
    111910 Tobacco farming
   11192 Cotton farming
    111920 Cotton farming
   11193 Sugar cane farming
    111930 Sugar cane farming
   11194 Hay farming
    111940 Hay farming
   11199 All other crop farming
    111993 Fruit and vegetable combination farming
    111994 Maple syrup and products production
    111999 All other miscellaneous crop farming
 112 Animal production and aquaculture
  1121 Cattle ranching and farming
   11211 Beef cattle ranching and farming, including feedlots
    112110 Beef cattle ranching and farming, including feedlots
   11212 Dairy cattle and milk production
    112120 Dairy cattle and milk production
  1122 Hog and pig farming
   11221 Hog and pig farming
    112210 Hog and pig farming
  1123 Poultry and egg production
   11231 Chicken egg production
    112310 Chicken egg production
   11232 Broiler and other meat-type chicken production
    112320 Broiler and other meat-type chicken production
   11233 Turkey production
    112330 Turkey production
   11234 Poultry hatcheries
    112340 Poultry hatcheries
   11239 Other poultry production
    112391 Combination poultry and egg production
    112399 All other poultry production
  1124 Sheep and goat farming
   11241 Sheep farming
    112410 Sheep farming
   11242 Goat farming
    112420 Goat farming
  1125 Aquaculture
   11251 Aquaculture
    112510 Aquaculture
  1129 Other animal production
   11291 Apiculture
    112910 Apiculture
   11292 Horse and other equine production
    112920 Horse and other equine production
   11293 Fur-bearing animal and rabbit production
    112930 Fur-bearing animal and rabbit production
   11299 All other animal production
    112991 Animal combination farming
    112999 All other miscellaneous animal production
 113 Forestry and logging
  1131 Timber tract operations
   11311 Timber tract operations
    113110 Timber tract operations
  1132 Forest nurseries and gathering of forest products
   11321 Forest nurseries and gathering of forest products
    113210 Forest nurseries and gathering of forest products
  1133 Logging
   11331 Logging
    113311 Logging (except contract)
    113312 Contract logging
 114 Fishing, hunting and trapping
  1141 Fishing
   11411 Fishing
    114113 Salt water fishing
    114114 Freshwater fishing
  1142 Hunting and trapping
   11421 Hunting and trapping
    114210 Hunting and trapping
 115 Support activities for agriculture and forestry
  1151 Support activities for crop production
   11511 Support activities for crop production
    115110 Support activities for crop production
  1152 Support activities for animal production
   11521 Support activities for animal production
    115210 Support activities for animal production
  1153 Support activities for forestry
   11531 Support activities for forestry
    115310 Support activities for forestry
53 Real estate and rental and leasing
 531 Real estate
  5311 Lessors of real estate
   53111 Lessors of residential buildings and dwellings
    531111 Lessors of residential buildings and dwellings (except social housing projects)
    531112 Lessors of social housing projects
   53112 Lessors of non-residential buildings (except mini-warehouses)
    531120 Lessors of non-residential buildings (except mini-warehouses)
   53113 Self-storage mini-warehouses
    531130 Self-storage mini-warehouses
   53119 Lessors of other real estate property
    531190 Lessors of other real estate property
  5312 Offices of real estate agents and brokers
   53121 Offices of real estate agents and brokers
    531211 Real estate agents
    531212 Offices of real estate brokers
  5313 Activities related to real estate
   53131 Real estate property managers
    531310 Real estate property managers
   53132 Offices of real estate appraisers
    531320 Offices of real estate appraisers
   53139 Other activities related to real estate
    531390 Other activities related to real estate
 532 Rental and leasing services
  5321 Automotive equipment rental and leasing
   53211 Passenger car rental and leasing
    532111 Passenger car rental
    532112 Passenger car leasing
   53212 Truck, utility trailer and RV (recreational vehicle) rental and leasing
    532120 Truck, utility trailer and RV (recreational vehicle) rental and leasing
  5322 Consumer goods rental
   53221 Consumer electronics and appliance rental
    532210 Consumer electronics and appliance rental
   53222 Formal wear and costume rental
    532220 Formal wear and costume rental
   53223 Video tape and disc rental
    532230 Video tape and disc rental
   53229 Other consumer goods rental
    532290 Other consumer goods rental
  5323 General rental centres
   53231 General rental centres
    532310 General rental centres
  5324 Commercial and industrial machinery and equipment rental and leasing
   53241 Construction, transportation, mining, and forestry machinery and equipment rental and leasing
    532410 Construction, transportation, mining, and forestry machinery and equipment rental and leasing
   53242 Office machinery and equipment rental and leasing
    532420 Office machinery and equipment rental and leasing
   53249 Other commercial and industrial machinery and equipment rental and leasing
    532490 Other commercial and industrial machinery and equipment rental and leasing
 533 Lessors of non-financial intangible assets (except copyrighted works)
  5331 Lessors of non-financial intangible assets (except copyrighted works)
   53311 Lessors of non-financial intangible assets (except copyrighted works)
    533110 Lessors of non-financial intangible assets (except copyrighted works)
