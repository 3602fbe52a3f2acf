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
21 Mining, quarrying, and oil and gas extraction
 211 Oil and gas extraction
  2111 Oil and gas extraction
   21111 Oil and gas extraction
    211113 Conventional oil and gas extraction
    211114 Non-conventional oil extraction
 212 Mining and quarrying (except oil and gas)
  2121 Coal mining
   21211 Coal mining
    212114 Bituminous coal mining
    212115 Subbituminous coal mining
    212116 Lignite coal mining
  2122 Metal ore mining
   21221 Iron ore mining
    212210 Iron ore mining
   21222 Gold and silver ore mining
    212220 Gold and silver ore mining
   21223 Copper, nickel, lead and zinc ore mining
    212231 Lead-zinc ore mining
    212232 Nickel-copper ore mining
    212233 Copper-zinc ore mining
   21229 Other metal ore mining
    212291 Uranium ore mining
    212299 All other metal ore mining
  2123 Non-metallic mineral mining and quarrying
   21231 Stone mining and quarrying
    212314 Granite mining and quarrying
    212315 Limestone mining and quarrying
    212316 Marble mining and quarrying
    212317 Sandstone mining and quarrying
   21232 Sand, gravel, clay, and ceramic and refractory minerals mining and quarrying
    212323 Sand and gravel mining and quarrying
    212326 Shale, clay and refractory mineral mining and quarrying
   21239 Other non-metallic mineral mining and quarrying
    212392 Diamond mining
    212393 Salt mining
    212394 Asbestos mining
    212395 Gypsum mining
    212396 Potash mining
    212397 Peat extraction
    212398 All other non-metallic mineral mining and quarrying
 213 Support activities for mining, and oil and gas extraction
  2131 Support activities for mining, and oil and gas extraction
   21311 Support activities for mining, and oil and gas extraction
    213111 Oil and gas contract drilling
    213117 Contract drilling (except oil and gas)
    213118 Services to oil and gas extraction
    213119 Other support activities for mining
22 Utilities
 221 Utilities
  2211 Electric power generation, transmission and distribution
   22111 Electric power generation
    221111 Hydro-electric power generation
    221112 Fossil-fuel electric power generation
    221113 Nuclear electric power generation
    221119 Other electric power generation
   22112 Electric power transmission, control and distribution
    221121 Electric bulk power transmission and control
    221122 Electric power distribution
  2212 Natural gas distribution
   22121 Natural gas distribution
    221210 Natural gas distribution
  2213 Water, sewage and other systems
   22131 Water supply and irrigation systems
    221310 Water supply and irrigation systems
   22132 Sewage treatment facilities
    221320 Sewage treatment facilities
   22133 Steam and air-conditioning supply
    221330 Steam and air-conditioning supply
23 Construction
 236 Construction of buildings
  2361 Residential building construction
   23611 Residential building construction
    236110 Residential building construction
  2362 Non-residential building construction
   23621 Industrial building and structure construction
    236210 Industrial building and structure construction
   23622 Commercial and institutional building construction
    236220 Commercial and institutional building construction
 237 Heavy and civil engineering construction
  2371 Utility system construction
   23711 Water and sewer line and related structures construction
    237110 Water and sewer line and related structures construction
   23712 Oil and gas pipeline and related structures construction
    237120 Oil and gas pipeline and related structures construction
   23713 Power and communication line and related structures construction
    237130 Power and communication line and related structures construction
  2372 Land subdivision
   23721 Land subdivision
    237210 Land subdivision
  2373 Highway, street and bridge construction
   23731 Highway, street and bridge construction
    237310 Highway, street and bridge construction
  2379 Other heavy and civil engineering construction
   23799 Other heavy and civil engineering construction
    237990 Other heavy and civil engineering construction
 238 Specialty trade contractors
  2381 Foundation, structure, and building exterior contractors
   23811 Poured concrete foundation and structure contractors
    238110 Poured concrete foundation and structure contractors
   23812 Structural steel and precast concrete contractors
    238120 Structural steel and precast concrete contractors
   23813 Framing contractors
    238130 Framing contractors
   23814 Masonry contractors
    238140 Masonry contractors
   23815 Glass and glazing contractors
    238150 Glass and glazing contractors
   23816 Roofing contractors
    238160 Roofing contractors
   23817 Siding contractors
    238170 Siding contractors
   23819 Other foundation, structure and building exterior contractors
    238190 Other foundation, structure and building exterior contractors
  2382 Building equipment contractors
   23821 Electrical contractors and other wiring installation contractors
    238210 Electrical contractors and other wiring installation contractors
   23822 Plumbing, heating and air-conditioning contractors
    238220 Plumbing, heating and air-conditioning contractors
   23829 Other building equipment contractors
    238291 Elevator and escalator installation contractors
    238299 All other building equipment contractors
  2383 Building finishing contractors
   23831 Drywall and insulation contractors
    238310 Drywall and insulation contractors
   23832 Painting and wall covering contractors
    238320 Painting and wall covering contractors
   23833 Flooring contractors
    238330 Flooring contractors
   23834 Tile and terrazzo contractors
    238340 Tile and terrazzo contractors
   23835 Finish carpentry contractors
    238350 Finish carpentry contractors
   23839 Other building finishing contractors
    238390 Other building finishing contractors
  2389 Other specialty trade contractors
   23891 Site preparation contractors
    238910 Site preparation contractors
   23899 All other specialty trade contractors
    238990 All other specialty trade contractors
31-33 Manufacturing
 311 Food manufacturing
  3111 Animal food manufacturing
   31111 Animal food manufacturing
    311111 Dog and cat food manufacturing
    311119 Other animal food manufacturing
  3112 Grain and oilseed milling
   31121 Flour milling and malt manufacturing
    311211 Flour milling
    311214 Rice milling and malt manufacturing
   31122 Starch and vegetable fat and oil manufacturing
    311221 Wet corn milling
    311224 Oilseed processing
    311225 Fat and oil refining and blending
   31123 Breakfast cereal manufacturing
    311230 Breakfast cereal manufacturing
  3113 Sugar and confectionery product manufacturing
   31131 Sugar manufacturing
    311310 Sugar manufacturing
   31134 Non-chocolate confectionery manufacturing
    311340 Non-chocolate confectionery manufacturing
   31135 Chocolate and chocolate confectionery manufacturing
    311351 Chocolate and chocolate confectionery manufacturing from cacao beans
    311352 Confectionery manufacturing from purchased chocolate
  3114 Fruit and vegetable preserving and specialty food manufacturing
   31141 Frozen food manufacturing
    311410 Frozen food manufacturing
   31142 Fruit and vegetable canning, pickling and drying
    311420 Fruit and vegetable canning, pickling and drying
  3115 Dairy product manufacturing
   31151 Dairy product (except frozen) manufacturing
    311511 Fluid milk manufacturing
    311515 Butter, cheese, and dry and condensed dairy product manufacturing
   31152 Ice cream and frozen dessert manufacturing
    311520 Ice cream and frozen dessert manufacturing
  3116 Meat product manufacturing
   31161 Animal slaughtering and processing
    311611 Animal (except poultry) slaughtering
    311614 Rendering and meat processing from carcasses
    311615 Poultry processing
  3117 Seafood product preparation and packaging
   31171 Seafood product preparation and packaging
    311710 Seafood product preparation and packaging
  3118 Bakeries and tortilla manufacturing
   31181 Bread and bakery product manufacturing
    311811 Retail bakeries
    311814 Commercial bakeries and frozen bakery product manufacturing
   31182 Cookie, cracker and pasta manufacturing
    311821 Cookie and cracker manufacturing
    311824 Flour mixes, dough, and pasta manufacturing from purchased flour
   31183 Tortilla manufacturing
    311830 Tortilla manufacturing
  3119 Other food manufacturing
   31191 Snack food manufacturing
    311911 Roasted nut and peanut butter manufacturing
    311919 Other snack food manufacturing
   31192 Coffee and tea manufacturing
    311920 Coffee and tea manufacturing
   31193 Flavouring syrup and concentrate manufacturing
    311930 Flavouring syrup and concentrate manufacturing
   31194 Seasoning and dressing manufacturing
    311940 Seasoning and dressing manufacturing
   31199 All other food manufacturing
    311990 All other food manufacturing
 312 Beverage and tobacco product manufacturing
  3121 Beverage manufacturing
   31211 Soft drink and ice manufacturing
    312110 Soft drink and ice manufacturing
   31212 Breweries
    312120 Breweries
   31213 Wineries
    312130 Wineries
   31214 Distilleries
    312140 Distilleries
  3122 Tobacco manufacturing
   31221 Tobacco stemming and redrying
    312210 Tobacco stemming and redrying
   31222 Tobacco product manufacturing
    312220 Tobacco product manufacturing
 313 Textile mills
  3131 Fibre, yarn and thread mills
   31311 Fibre, yarn and thread mills
    313110 Fibre, yarn and thread mills
  3132 Fabric mills
   31321 Broad-woven fabric mills
    313210 Broad-woven fabric mills
   31322 Narrow fabric mills and Schiffli machine embroidery
    313220 Narrow fabric mills and Schiffli machine embroidery
   31323 Nonwoven fabric mills
    313230 Nonwoven fabric mills
   31324 Knit fabric mills
    313240 Knit fabric mills
  3133 Textile and fabric finishing and fabric coating
   31331 Textile and fabric finishing
    313310 Textile and fabric finishing
   31332 Fabric coating
    313320 Fabric coating
 314 Textile product mills
  3141 Textile furnishings mills
   31411 Carpet and rug mills
    314110 Carpet and rug mills
   31412 Curtain and linen mills
    314120 Curtain and linen mills
  3149 Other textile product mills
   31491 Textile bag and canvas mills
    314910 Textile bag and canvas mills
   31499 All other textile product mills
    314990 All other textile product mills
 315 Clothing manufacturing
  3151 Clothing knitting mills
   31511 Hosiery and sock mills
    315110 Hosiery and sock mills
   31519 Other clothing knitting mills
    315190 Other clothing knitting mills
  3152 Cut and sew clothing manufacturing
   31521 Cut and sew clothing contracting
    315210 Cut and sew clothing contracting
   31522 Men's and boys' cut and sew clothing manufacturing
    315220 Men's and boys' cut and sew clothing manufacturing
   31524 Women's, girls' and infants' cut and sew clothing manufacturing
    315241 Infants' cut and sew clothing manufacturing
    315249 Women's and girls' cut and sew clothing manufacturing
   31528 Other cut and sew clothing manufacturing
    315281 Fur and leather clothing manufacturing
    315289 All other cut and sew clothing manufacturing
  3159 Clothing accessories and other clothing manufacturing
   31599 Clothing accessories and other clothing manufacturing
    315990 Clothing accessories and other clothing manufacturing
 316 Leather and allied product manufacturing
  3161 Leather and hide tanning and finishing
   31611 Leather and hide tanning and finishing
    316110 Leather and hide tanning and finishing
  3162 Footwear manufacturing
   31621 Footwear manufacturing
    316210 Footwear manufacturing
  3169 Other leather and allied product manufacturing
   31699 Other leather and allied product manufacturing
    316990 Other leather and allied product manufacturing
 321 Wood product manufacturing
  3211 Sawmills and wood preservation
   32111 Sawmills and wood preservation
    321111 Sawmills (except shingle and shake mills)
    321112 Shingle and shake mills
    321114 Wood preservation
  3212 Veneer, plywood and engineered wood product manufacturing
   32121 Veneer, plywood and engineered wood product manufacturing
    321211 Hardwood veneer and plywood mills
    321212 Softwood veneer and plywood mills
    321215 Structural wood product manufacturing
    321216 Particle board and fibreboard mills
    321217 Waferboard mills
  3219 Other wood product manufacturing
   32191 Millwork
    321911 Wood window and door manufacturing
    321919 Other millwork
   32192 Wood container and pallet manufacturing
    321920 Wood container and pallet manufacturing
   32199 All other wood product manufacturing
    321991 Manufactured (mobile) home manufacturing
    321992 Prefabricated wood building manufacturing
    321999 All other miscellaneous wood product manufacturing
 322 Paper manufacturing
  3221 Pulp, paper and paperboard mills
   32211 Pulp mills
    322111 Mechanical pulp mills
    322112 Chemical pulp mills
   32212 Paper mills
    322121 Paper (except newsprint) mills
    322122 Newsprint mills
   32213 Paperboard mills
    322130 Paperboard mills
  3222 Converted paper product manufacturing
   32221 Paperboard container manufacturing
    322211 Corrugated and solid fibre box manufacturing
    322212 Folding paperboard box manufacturing
    322219 Other paperboard container manufacturing
   32222 Paper bag and coated and treated paper manufacturing
    322220 Paper bag and coated and treated paper manufacturing
   32223 Stationery product manufacturing
    322230 Stationery product manufacturing
   32229 Other converted paper product manufacturing
    322291 Sanitary paper product manufacturing
    322299 All other converted paper product manufacturing
 323 Printing and related support activities
  3231 Printing and related support activities
   32311 Printing
    323113 Commercial screen printing
    323114 Quick printing
    323115 Digital printing
    323116 Manifold business forms printing
    323119 Other printing
   32312 Support activities for printing
    323120 Support activities for printing
 324 Petroleum and coal product manufacturing
  3241 Petroleum and coal product manufacturing
   32411 Petroleum refineries
    324110 Petroleum refineries
   32412 Asphalt paving, roofing and saturated materials manufacturing
    324121 Asphalt paving mixture and block manufacturing
    324122 Asphalt shingle and coating material manufacturing
   32419 Other petroleum and coal product manufacturing
    324190 Other petroleum and coal product manufacturing
 325 Chemical manufacturing
  3251 Basic chemical manufacturing
   32511 Petrochemical manufacturing
    325110 Petrochemical manufacturing
   32512 Industrial gas manufacturing
    325120 Industrial gas manufacturing
   32513 Synthetic dye and pigment manufacturing
    325130 Synthetic dye and pigment manufacturing
   32518 Other basic inorganic chemical manufacturing
    325181 Alkali and chlorine manufacturing
    325189 All other basic inorganic chemical manufacturing
   32519 Other basic organic chemical manufacturing
    325190 Other basic organic chemical manufacturing
  3252 Resin, synthetic rubber, and artificial and synthetic fibres and filaments manufacturing
   32521 Resin and synthetic rubber manufacturing
    325210 Resin and synthetic rubber manufacturing
   32522 Artificial and synthetic fibres and filaments manufacturing
    325220 Artificial and synthetic fibres and filaments manufacturing
  3253 Pesticide, fertilizer and other agricultural chemical manufacturing
   32531 Fertilizer manufacturing
    325313 Chemical fertilizer (except potash) manufacturing
    325314 Mixed fertilizer manufacturing
   32532 Pesticide and other agricultural chemical manufacturing
    325320 Pesticide and other agricultural chemical manufacturing
  3254 Pharmaceutical and medicine manufacturing
   32541 Pharmaceutical and medicine manufacturing
    325410 Pharmaceutical and medicine manufacturing
  3255 Paint, coating and adhesive manufacturing
   32551 Paint and coating manufacturing
    325510 Paint and coating manufacturing
   32552 Adhesive manufacturing
    325520 Adhesive manufacturing
  3256 Soap, cleaning compound and toilet preparation manufacturing
   32561 Soap and cleaning compound manufacturing
    325610 Soap and cleaning compound manufacturing
   32562 Toilet preparation manufacturing
    325620 Toilet preparation manufacturing
  3259 Other chemical product manufacturing
   32591 Printing ink manufacturing
    325910 Printing ink manufacturing
   32592 Explosives manufacturing
    325920 Explosives manufacturing
   32599 All other chemical product manufacturing
    325991 Custom compounding of purchased resins
    325999 All other miscellaneous chemical product manufacturing
 326 Plastics and rubber products manufacturing
  3261 Plastic product manufacturing
   32611 Plastic packaging materials and unlaminated film and sheet manufacturing
    326111 Plastic bag and pouch manufacturing
    326114 Plastic film and sheet manufacturing
   32612 Plastic pipe, pipe fitting, and unlaminated profile shape manufacturing
    326121 Unlaminated plastic profile shape manufacturing
    326122 Plastic pipe and pipe fitting manufacturing
   32613 Laminated plastic plate, sheet (except packaging), and shape manufacturing
    326130 Laminated plastic plate, sheet (except packaging), and shape manufacturing
   32614 Polystyrene foam product manufacturing
    326140 Polystyrene foam product manufacturing
   32615 Urethane and other foam product (except polystyrene) manufacturing
    326150 Urethane and other foam product (except polystyrene) manufacturing
   32616 Plastic bottle manufacturing
    326160 Plastic bottle manufacturing
   32619 Other plastic product manufacturing
    326191 Plastic plumbing fixture manufacturing
    326193 Motor vehicle plastic parts manufacturing
    326196 Plastic window and door manufacturing
    326198 All other plastic product manufacturing
  3262 Rubber product manufacturing
   32621 Tire manufacturing
    326210 Tire manufacturing
   32622 Rubber and plastic hose and belting manufacturing
    326220 Rubber and plastic hose and belting manufacturing
   32629 Other rubber product manufacturing
    326290 Other rubber product manufacturing
 327 Non-metallic mineral product manufacturing
  3271 Clay product and refractory manufacturing
   32711 Pottery, ceramics and plumbing fixture manufacturing
    327110 Pottery, ceramics and plumbing fixture manufacturing
   32712 Clay building material and refractory manufacturing
    327120 Clay building material and refractory manufacturing
  3272 Glass and glass product manufacturing
   32721 Glass and glass product manufacturing
    327214 Glass manufacturing
    327215 Glass product manufacturing from purchased glass
  3273 Cement and concrete product manufacturing
   32731 Cement manufacturing
    327310 Cement manufacturing
   32732 Ready-mix concrete manufacturing
    327320 Ready-mix concrete manufacturing
   32733 Concrete pipe, brick and block manufacturing
    327330 Concrete pipe, brick and block manufacturing
   32739 Other concrete product manufacturing
    327390 Other concrete product manufacturing
  3274 Lime and gypsum product manufacturing
   32741 Lime manufacturing
    327410 Lime manufacturing
   32742 Gypsum product manufacturing
    327420 Gypsum product manufacturing
  3279 Other non-metallic mineral product manufacturing
   32791 Abrasive product manufacturing
    327910 Abrasive product manufacturing
   32799 All other non-metallic mineral product manufacturing
    327990 All other non-metallic mineral product manufacturing
 331 Primary metal manufacturing
  3311 Iron and steel mills and ferro-alloy manufacturing
   33111 Iron and steel mills and ferro-alloy manufacturing
    331110 Iron and steel mills and ferro-alloy manufacturing
  3312 Steel product manufacturing from purchased steel
   33121 Iron and steel pipes and tubes manufacturing from purchased steel
    331210 Iron and steel pipes and tubes manufacturing from purchased steel
   33122 Rolling and drawing of purchased steel
    331221 Cold-rolled steel shape manufacturing
    331222 Steel wire drawing
  3313 Alumina and aluminum production and processing
   33131 Alumina and aluminum production and processing
    331313 Primary production of alumina and aluminum
    331317 Aluminum rolling, drawing, extruding and alloying
  3314 Non-ferrous metal (except aluminum) production and processing
   33141 Non-ferrous metal (except aluminum) smelting and refining
    331410 Non-ferrous metal (except aluminum) smelting and refining
   33142 Copper rolling, drawing, extruding and alloying
    331420 Copper rolling, drawing, extruding and alloying
   33149 Non-ferrous metal (except copper and aluminum) rolling, drawing, extruding and alloying
    331490 Non-ferrous metal (except copper and aluminum) rolling, drawing, extruding and alloying
  3315 Foundries
   33151 Ferrous metal foundries
    331511 Iron foundries
    331514 Steel foundries
   33152 Non-ferrous metal foundries
    331523 Non-ferrous die-casting foundries
    331529 Non-ferrous foundries (except die-casting)
 332 Fabricated metal product manufacturing
  3321 Forging and stamping
   33211 Forging and stamping
    332113 Forging
    332118 Stamping
  3322 Cutlery and hand tool manufacturing
   33221 Cutlery and hand tool manufacturing
    332210 Cutlery and hand tool manufacturing
  3323 Architectural and structural metals manufacturing
   33231 Plate work and fabricated structural product manufacturing
    332311 Prefabricated metal building and component manufacturing
    332314 Concrete reinforcing bar manufacturing
    332319 Other plate work and fabricated structural product manufacturing
   33232 Ornamental and architectural metal product manufacturing
    332321 Metal window and door manufacturing
    332329 Other ornamental and architectural metal product manufacturing
  3324 Boiler, tank and shipping container manufacturing
   33241 Power boiler and heat exchanger manufacturing
    332410 Power boiler and heat exchanger manufacturing
   33242 Metal tank (heavy gauge) manufacturing
    332420 Metal tank (heavy gauge) manufacturing
   33243 Metal can, box and other metal container (light gauge) manufacturing
    332431 Metal can manufacturing
    332439 Other metal container manufacturing
  3325 Hardware manufacturing
   33251 Hardware manufacturing
    332510 Hardware manufacturing
  3326 Spring and wire product manufacturing
   33261 Spring and wire product manufacturing
    332611 Spring (heavy gauge) manufacturing
    332619 Other fabricated wire product manufacturing
  3327 Machine shops, turned product, and screw, nut and bolt manufacturing
   33271 Machine shops
    332710 Machine shops
   33272 Turned product and screw, nut and bolt manufacturing
    332720 Turned product and screw, nut and bolt manufacturing
  3328 Coating, engraving, cold and heat treating and allied activities
   33281 Coating, engraving, cold and heat treating and allied activities
    332810 Coating, engraving, cold and heat treating and allied activities
  3329 Other fabricated metal product manufacturing
   33291 Metal valve manufacturing
    332910 Metal valve manufacturing
   33299 All other fabricated metal product manufacturing
    332991 Ball and roller bearing manufacturing
    332999 All other miscellaneous fabricated metal product manufacturing
 333 Machinery manufacturing
  3331 Agricultural, construction and mining machinery manufacturing
   33311 Agricultural implement manufacturing
    333110 Agricultural implement manufacturing
   33312 Construction machinery manufacturing
    333120 Construction machinery manufacturing
   33313 Mining and oil and gas field machinery manufacturing
    333130 Mining and oil and gas field machinery manufacturing
  3332 Industrial machinery manufacturing
   33324 Industrial machinery manufacturing
    333245 Sawmill and woodworking machinery manufacturing
    333246 Rubber and plastics industry machinery manufacturing
    333247 Paper industry machinery manufacturing
    333248 All other industrial machinery manufacturing
  3333 Commercial and service industry machinery manufacturing
   33331 Commercial and service industry machinery manufacturing
    333310 Commercial and service industry machinery manufacturing
  3334 Ventilation, heating, air-conditioning and commercial refrigeration equipment manufacturing
   33341 Ventilation, heating, air-conditioning and commercial refrigeration equipment manufacturing
    333413 Industrial and commercial fan and blower and air purification equipment manufacturing
    333416 Heating equipment and commercial refrigeration equipment manufacturing
  3335 Metalworking machinery manufacturing
   33351 Metalworking machinery manufacturing
    333511 Industrial mould manufacturing
    333519 Other metalworking machinery manufacturing
  3336 Engine, turbine and power transmission equipment manufacturing
   33361 Engine, turbine and power transmission equipment manufacturing
    333611 Turbine and turbine generator set unit manufacturing
    333619 Other engine and power transmission equipment manufacturing
  3339 Other general-purpose machinery manufacturing
   33391 Pump and compressor manufacturing
    333910 Pump and compressor manufacturing
   33392 Material handling equipment manufacturing
    333920 Material handling equipment manufacturing
   33399 All other general-purpose machinery manufacturing
    333990 All other general-purpose machinery manufacturing
 334 Computer and electronic product manufacturing
  3341 Computer and peripheral equipment manufacturing
   33411 Computer and peripheral equipment manufacturing
    334110 Computer and peripheral equipment manufacturing
  3342 Communications equipment manufacturing
   33421 Telephone apparatus manufacturing
    334210 Telephone apparatus manufacturing
   33422 Radio and television broadcasting and wireless communications equipment manufacturing
    334220 Radio and television broadcasting and wireless communications equipment manufacturing
   33429 Other communications equipment manufacturing
    334290 Other communications equipment manufacturing
  3343 Audio and video equipment manufacturing
   33431 Audio and video equipment manufacturing
    334310 Audio and video equipment manufacturing
  3344 Semiconductor and other electronic component manufacturing
   33441 Semiconductor and other electronic component manufacturing
    334410 Semiconductor and other electronic component manufacturing
  3345 Navigational, measuring, medical and control instruments manufacturing
   33451 Navigational, measuring, medical and control instruments manufacturing
    334511 Navigational and guidance instruments manufacturing
    334512 Measuring, medical and controlling devices manufacturing
  3346 Manufacturing and reproducing magnetic and optical media
   33461 Manufacturing and reproducing magnetic and optical media
    334610 Manufacturing and reproducing magnetic and optical media
 335 Electrical equipment, appliance and component manufacturing
  3351 Electric lighting equipment manufacturing
   33511 Electric lamp bulb and parts manufacturing
    335110 Electric lamp bulb and parts manufacturing
   33512 Lighting fixture manufacturing
    335120 Lighting fixture manufacturing
  3352 Household appliance manufacturing
   33521 Small electrical appliance manufacturing
    335210 Small electrical appliance manufacturing
   33522 Major appliance manufacturing
    335223 Major kitchen appliance manufacturing
    335229 Other major appliance manufacturing
  3353 Electrical equipment manufacturing
   33531 Electrical equipment manufacturing
    335311 Power, distribution and specialty transformers manufacturing
    335312 Motor and generator manufacturing
    335315 Switchgear and switchboard, and relay and industrial control apparatus manufacturing
  3359 Other electrical equipment and component manufacturing
   33591 Battery manufacturing
    335910 Battery manufacturing
   33592 Communication and energy wire and cable manufacturing
    335920 Communication and energy wire and cable manufacturing
   33593 Wiring device manufacturing
    335930 Wiring device manufacturing
   33599 All other electrical equipment and component manufacturing
    335990 All other electrical equipment and component manufacturing
 336 Transportation equipment manufacturing
  3361 Motor vehicle manufacturing
   33611 Automobile and light-duty motor vehicle manufacturing
    336110 Automobile and light-duty motor vehicle manufacturing
   33612 Heavy-duty truck manufacturing
    336120 Heavy-duty truck manufacturing
  3362 Motor vehicle body and trailer manufacturing
   33621 Motor vehicle body and trailer manufacturing
    336211 Motor vehicle body manufacturing
    336212 Truck trailer manufacturing
    336215 Motor home, travel trailer and camper manufacturing
  3363 Motor vehicle parts manufacturing
   33631 Motor vehicle gasoline engine and engine parts manufacturing
    336310 Motor vehicle gasoline engine and engine parts manufacturing
   33632 Motor vehicle electrical and electronic equipment manufacturing
    336320 Motor vehicle electrical and electronic equipment manufacturing
   33633 Motor vehicle steering and suspension components (except spring) manufacturing
    336330 Motor vehicle steering and suspension components (except spring) manufacturing
   33634 Motor vehicle brake system manufacturing
    336340 Motor vehicle brake system manufacturing
   33635 Motor vehicle transmission and power train parts manufacturing
    336350 Motor vehicle transmission and power train parts manufacturing
   33636 Motor vehicle seating and interior trim manufacturing
    336360 Motor vehicle seating and interior trim manufacturing
   33637 Motor vehicle metal stamping
    336370 Motor vehicle metal stamping
   33639 Other motor vehicle parts manufacturing
    336390 Other motor vehicle parts manufacturing
  3364 Aerospace product and parts manufacturing
   33641 Aerospace product and parts manufacturing
    336410 Aerospace product and parts manufacturing
  3365 Railroad rolling stock manufacturing
   33651 Railroad rolling stock manufacturing
    336510 Railroad rolling stock manufacturing
  3366 Ship and boat building
   33661 Ship and boat building
    336611 Ship building and repairing
    336612 Boat building
  3369 Other transportation equipment manufacturing
   33699 Other transportation equipment manufacturing
    336990 Other transportation equipment manufacturing
 337 Furniture and related product manufacturing
  3371 Household and institutional furniture and kitchen cabinet manufacturing
   33711 Wood kitchen cabinet and counter top manufacturing
    337110 Wood kitchen cabinet and counter top manufacturing
   33712 Household and institutional furniture manufacturing
    337121 Upholstered household furniture manufacturing
    337123 Other wood household furniture manufacturing
    337126 Household furniture (except wood and upholstered) manufacturing
    337127 Institutional furniture manufacturing
  3372 Office furniture (including fixtures) manufacturing
   33721 Office furniture (including fixtures) manufacturing
    337213 Wood office furniture, including custom architectural woodwork, manufacturing
    337214 Office furniture (except wood) manufacturing
    337215 Showcase, partition, shelving and locker manufacturing
  3379 Other furniture-related product manufacturing
   33791 Mattress manufacturing
    337910 Mattress manufacturing
   33792 Blind and shade manufacturing
    337920 Blind and shade manufacturing
 339 Miscellaneous manufacturing
  3391 Medical equipment and supplies manufacturing
   33911 Medical equipment and supplies manufacturing
    339110 Medical equipment and supplies manufacturing
  3399 Other miscellaneous manufacturing
   33991 Jewellery and silverware manufacturing
    339910 Jewellery and silverware manufacturing
   33992 Sporting and athletic goods manufacturing
    339920 Sporting and athletic goods manufacturing
   33993 Doll, toy and game manufacturing
    339930 Doll, toy and game manufacturing
   33994 Office supplies (except paper) manufacturing
    339940 Office supplies (except paper) manufacturing
   33995 Sign manufacturing
    339950 Sign manufacturing
   33999 All other miscellaneous manufacturing
    339990 All other miscellaneous manufacturing
41 Wholesale trade
 411 Farm product merchant wholesalers
  4111 Farm product merchant wholesalers
   41111 Live animal merchant wholesalers
    411110 Live animal merchant wholesalers
   41112 Oilseed and grain merchant wholesalers
    411120 Oilseed and grain merchant wholesalers
   41113 Nursery stock and plant merchant wholesalers
    411130 Nursery stock and plant merchant wholesalers
   41119 Other farm product merchant wholesalers
    411190 Other farm product merchant wholesalers
 412 Petroleum and petroleum products merchant wholesalers
  4121 Petroleum and petroleum products merchant wholesalers
   41211 Petroleum and petroleum products merchant wholesalers
    412110 Petroleum and petroleum products merchant wholesalers
 413 Food, beverage and tobacco merchant wholesalers
  4131 Food merchant wholesalers
   41311 General-line food merchant wholesalers
    413110 General-line food merchant wholesalers
   41312 Dairy and milk products merchant wholesalers
    413120 Dairy and milk products merchant wholesalers
   41313 Poultry and egg merchant wholesalers
    413130 Poultry and egg merchant wholesalers
   41314 Fish and seafood product merchant wholesalers
    413140 Fish and seafood product merchant wholesalers
   41315 Fresh fruit and vegetable merchant wholesalers
    413150 Fresh fruit and vegetable merchant wholesalers
   41316 Red meat and meat product merchant wholesalers
    413160 Red meat and meat product merchant wholesalers
   41319 Other specialty-line food merchant wholesalers
    413190 Other specialty-line food merchant wholesalers
  4132 Beverage merchant wholesalers
   41321 Non-alcoholic beverage merchant wholesalers
    413210 Non-alcoholic beverage merchant wholesalers
   41322 Alcoholic beverage merchant wholesalers
    413220 Alcoholic beverage merchant wholesalers
  4133 Cigarette and tobacco product merchant wholesalers
   41331 Cigarette and tobacco product merchant wholesalers
    413310 Cigarette and tobacco product merchant wholesalers
 414 Personal and household goods merchant wholesalers
  4141 Textile, clothing and footwear merchant wholesalers
   41411 Clothing and clothing accessories merchant wholesalers
    414110 Clothing and clothing accessories merchant wholesalers
   41412 Footwear merchant wholesalers
    414120 Footwear merchant wholesalers
   41413 Piece goods, notions and other dry goods merchant wholesalers
    414130 Piece goods, notions and other dry goods merchant wholesalers
  4142 Home entertainment equipment and household appliance merchant wholesalers
   41421 Home entertainment equipment merchant wholesalers
    414210 Home entertainment equipment merchant wholesalers
   41422 Household appliance merchant wholesalers
    414220 Household appliance merchant wholesalers
  4143 Home furnishings merchant wholesalers
   41431 China, glassware, crockery and pottery merchant wholesalers
    414310 China, glassware, crockery and pottery merchant wholesalers
   41432 Floor covering merchant wholesalers
    414320 Floor covering merchant wholesalers
   41433 Linen, drapery and other textile furnishings merchant wholesalers
    414330 Linen, drapery and other textile furnishings merchant wholesalers
   41439 Other home furnishings merchant wholesalers
    414390 Other home furnishings merchant wholesalers
  4144 Personal goods merchant wholesalers
   41441 Jewellery and watch merchant wholesalers
    414410 Jewellery and watch merchant wholesalers
   41442 Book, periodical and newspaper merchant wholesalers
    414420 Book, periodical and newspaper merchant wholesalers
   41443 Photographic equipment and supplies merchant wholesalers
    414430 Photographic equipment and supplies merchant wholesalers
   41444 Sound recording merchant wholesalers
    414440 Sound recording merchant wholesalers
   41445 Video recording merchant wholesalers
    414450 Video recording merchant wholesalers
   41446 Toy and hobby goods merchant wholesalers
    414460 Toy and hobby goods merchant wholesalers
   41447 Amusement and sporting goods merchant wholesalers
    414470 Amusement and sporting goods merchant wholesalers
  4145 Pharmaceuticals, toiletries, cosmetics and sundries merchant wholesalers
   41451 Pharmaceuticals and pharmacy supplies merchant wholesalers
    414510 Pharmaceuticals and pharmacy supplies merchant wholesalers
   41452 Toiletries, cosmetics and sundries merchant wholesalers
    414520 Toiletries, cosmetics and sundries merchant wholesalers
 415 Motor vehicle and motor vehicle parts and accessories merchant wholesalers
  4151 Motor vehicle merchant wholesalers
   41511 New and used automobile and light-duty truck merchant wholesalers
    415110 New and used automobile and light-duty truck merchant wholesalers
   41512 Truck, truck tractor and bus merchant wholesalers
    415120 Truck, truck tractor and bus merchant wholesalers
   41519 Recreational and other motor vehicles merchant wholesalers
    415190 Recreational and other motor vehicles merchant wholesalers
  4152 New motor vehicle parts and accessories merchant wholesalers
   41521 Tire merchant wholesalers
    415210 Tire merchant wholesalers
   41529 Other new motor vehicle parts and accessories merchant wholesalers
    415290 Other new motor vehicle parts and accessories merchant wholesalers
  4153 Used motor vehicle parts and accessories merchant wholesalers
   41531 Used motor vehicle parts and accessories merchant wholesalers
    415310 Used motor vehicle parts and accessories merchant wholesalers
 416 Building material and supplies merchant wholesalers
  4161 Electrical, plumbing, heating and air-conditioning equipment and supplies merchant wholesalers
   41611 Electrical wiring and construction supplies merchant wholesalers
    416110 Electrical wiring and construction supplies merchant wholesalers
   41612 Plumbing, heating and air-conditioning equipment and supplies merchant wholesalers
    416120 Plumbing, heating and air-conditioning equipment and supplies merchant wholesalers
  4162 Metal service centres
   41621 Metal service centres
    416210 Metal service centres
  4163 Lumber, millwork, hardware and other building supplies merchant wholesalers
   41631 General-line building supplies merchant wholesalers
    416310 General-line building supplies merchant wholesalers
   41632 Lumber, plywood and millwork merchant wholesalers
    416320 Lumber, plywood and millwork merchant wholesalers
   41633 Hardware merchant wholesalers
    416330 Hardware merchant wholesalers
   41634 Paint, glass and wallpaper merchant wholesalers
    416340 Paint, glass and wallpaper merchant wholesalers
   41639 Other specialty-line building supplies merchant wholesalers
    416390 Other specialty-line building supplies merchant wholesalers
 417 Machinery, equipment and supplies merchant wholesalers
  4171 Farm, lawn and garden machinery and equipment merchant wholesalers
   41711 Farm, lawn and garden machinery and equipment merchant wholesalers
    417110 Farm, lawn and garden machinery and equipment merchant wholesalers
  4172 Construction, forestry, mining, and industrial machinery, equipment and supplies merchant wholesalers
   41721 Construction and forestry machinery, equipment and supplies merchant wholesalers
    417210 Construction and forestry machinery, equipment and supplies merchant wholesalers
   41722 Mining and oil and gas well machinery, equipment and supplies merchant wholesalers
    417220 Mining and oil and gas well machinery, equipment and supplies merchant wholesalers
   41723 Industrial machinery, equipment and supplies merchant wholesalers
    417230 Industrial machinery, equipment and supplies merchant wholesalers
  4173 Computer and communications equipment and supplies merchant wholesalers
   41731 Computer, computer peripheral and pre-packaged software merchant wholesalers
    417310 Computer, computer peripheral and pre-packaged software merchant wholesalers
   41732 Electronic components, navigational and communications equipment and supplies merchant wholesalers
    417320 Electronic components, navigational and communications equipment and supplies merchant wholesalers
  4179 Other machinery, equipment and supplies merchant wholesalers
   41791 Office and store machinery and equipment merchant wholesalers
    417910 Office and store machinery and equipment merchant wholesalers
   41792 Service establishment machinery, equipment and supplies merchant wholesalers
    417920 Service establishment machinery, equipment and supplies merchant wholesalers
   41793 Professional machinery, equipment and supplies merchant wholesalers
    417930 Professional machinery, equipment and supplies merchant wholesalers
   41799 All other machinery, equipment and supplies merchant wholesalers
    417990 All other machinery, equipment and supplies merchant wholesalers
 418 Miscellaneous merchant wholesalers
  4181 Recyclable material merchant wholesalers
   41811 Recyclable metal merchant wholesalers
    418110 Recyclable metal merchant wholesalers
   41812 Recyclable paper and paperboard merchant wholesalers
    418120 Recyclable paper and paperboard merchant wholesalers
   41819 Other recyclable material merchant wholesalers
    418190 Other recyclable material merchant wholesalers
  4182 Paper, paper product and disposable plastic product merchant wholesalers
   41821 Stationery and office supplies merchant wholesalers
    418210 Stationery and office supplies merchant wholesalers
   41822 Other paper and disposable plastic product merchant wholesalers
    418220 Other paper and disposable plastic product merchant wholesalers
  4183 Agricultural supplies merchant wholesalers
   41831 Agricultural feed merchant wholesalers
    418310 Agricultural feed merchant wholesalers
   41832 Seed merchant wholesalers
    418320 Seed merchant wholesalers
   41839 Agricultural chemical and other farm supplies merchant wholesalers
    418390 Agricultural chemical and other farm supplies merchant wholesalers
  4184 Chemical (except agricultural) and allied product merchant wholesalers
   41841 Chemical (except agricultural) and allied product merchant wholesalers
    418410 Chemical (except agricultural) and allied product merchant wholesalers
  4189 Other miscellaneous merchant wholesalers
   41891 Log and wood chip merchant wholesalers
    418910 Log and wood chip merchant wholesalers
   41892 Mineral, ore and precious metal merchant wholesalers
    418920 Mineral, ore and precious metal merchant wholesalers
   41893 Second-hand goods (except machinery and automotive) merchant wholesalers
    418930 Second-hand goods (except machinery and automotive) merchant wholesalers
   41899 All other merchant wholesalers
    418990 All other merchant wholesalers
 419 Business-to-business electronic markets, and agents and brokers
  4191 Business-to-business electronic markets, and agents and brokers
   41911 Business-to-business electronic markets
    419110 Business-to-business electronic markets
   41912 Wholesale trade agents and brokers
    419120 Wholesale trade agents and brokers
44-45 Retail trade
 441 Motor vehicle and parts dealers
  4411 Automobile dealers
   44111 New car dealers
    441110 New car dealers
   44112 Used car dealers
    441120 Used car dealers
  4412 Other motor vehicle dealers
   44121 Recreational vehicle dealers
    441210 Recreational vehicle dealers
   44122 Motorcycle, boat and other motor vehicle dealers
    441220 Motorcycle, boat and other motor vehicle dealers
  4413 Automotive parts, accessories and tire stores
   44131 Automotive parts and accessories stores
    441310 Automotive parts and accessories stores
   44132 Tire dealers
    441320 Tire dealers
 442 Furniture and home furnishings stores
  4421 Furniture stores
   44211 Furniture stores
    442110 Furniture stores
  4422 Home furnishings stores
   44221 Floor covering stores
    442210 Floor covering stores
   44229 Other home furnishings stores
    442291 Window treatment stores
    442292 Print and picture frame stores
    442298 All other home furnishings stores
 443 Electronics and appliance stores
  4431 Electronics and appliance stores
   44314 Electronics and appliance stores
    443143 Appliance, television and other electronics stores
    443144 Computer and software stores
    443145 Camera and photographic supplies stores
    443146 Audio and video recordings stores
 444 Building material and garden equipment and supplies dealers
  4441 Building material and supplies dealers
   44411 Home centres
    444110 Home centres
   44412 Paint and wallpaper stores
    444120 Paint and wallpaper stores
   44413 Hardware stores
    444130 Hardware stores
   44419 Other building material dealers
    444190 Other building material dealers
  4442 Lawn and garden equipment and supplies stores
   44421 Outdoor power equipment stores
    444210 Outdoor power equipment stores
   44422 Nursery stores and garden centres
    444220 Nursery stores and garden centres
 445 Food and beverage stores
  4451 Grocery stores
   44511 Supermarkets and other grocery (except convenience) stores
    445110 Supermarkets and other grocery (except convenience) stores
   44512 Convenience stores
    445120 Convenience stores
  4452 Specialty food stores
   44521 Meat markets
    445210 Meat markets
   44522 Fish and seafood markets
    445220 Fish and seafood markets
   44523 Fruit and vegetable markets
    445230 Fruit and vegetable markets
   44529 Other specialty food stores
    445291 Baked goods stores
    445292 Confectionery and nut stores
    445299 All other specialty food stores
  4453 Beer, wine and liquor stores
   44531 Beer, wine and liquor stores
    445310 Beer, wine and liquor stores
 446 Health and personal care stores
  4461 Health and personal care stores
   44611 Pharmacies and drug stores
    446110 Pharmacies and drug stores
   44612 Cosmetics, beauty supplies and perfume stores
    446120 Cosmetics, beauty supplies and perfume stores
   44613 Optical goods stores
    446130 Optical goods stores
   44619 Other health and personal care stores
    446191 Food (health) supplement stores
    446199 All other health and personal care stores
 447 Gasoline stations
  4471 Gasoline stations
   44711 Gasoline stations with convenience stores
    447110 Gasoline stations with convenience stores
   44719 Other gasoline stations
    447190 Other gasoline stations
 448 Clothing and clothing accessories stores
  4481 Clothing stores
   44811 Men's clothing stores
    448110 Men's clothing stores
   44812 Women's clothing stores
    448120 Women's clothing stores
   44813 Children's and infants' clothing stores
    448130 Children's and infants' clothing stores
   44814 Family clothing stores
    448140 Family clothing stores
   44815 Clothing accessories stores
    448150 Clothing accessories stores
   44819 Other clothing stores
    448191 Fur stores
    448199 All other clothing stores
  4482 Shoe stores
   44821 Shoe stores
    448210 Shoe stores
  4483 Jewellery, luggage and leather goods stores
   44831 Jewellery stores
    448310 Jewellery stores
   44832 Luggage and leather goods stores
    448320 Luggage and leather goods stores
 451 Sporting goods, hobby, book and music stores
  4511 Sporting goods, hobby and musical instrument stores
   45111 Sporting goods stores
    451111 Golf equipment and supplies specialty stores
    451112 Ski equipment and supplies specialty stores
    451113 Cycling equipment and supplies specialty stores
    451119 All other sporting goods stores
   45112 Hobby, toy and game stores
    451120 Hobby, toy and game stores
   45113 Sewing, needlework and piece goods stores
    451130 Sewing, needlework and piece goods stores
   45114 Musical instrument and supplies stores
    451140 Musical instrument and supplies stores
  4513 Book stores and news dealers
   45131 Book stores and news dealers
    451310 Book stores and news dealers
 452 General merchandise stores
  4521 Department stores
   45211 Department stores
    452110 Department stores
  4529 Other general merchandise stores
   45291 Warehouse clubs
    452910 Warehouse clubs
   45299 All other general merchandise stores
    452991 Home and auto supplies stores
    452999 All other miscellaneous general merchandise stores
 453 Miscellaneous store retailers
  4531 Florists
   45311 Florists
    453110 Florists
  4532 Office supplies, stationery and gift stores
   45321 Office supplies and stationery stores
    453210 Office supplies and stationery stores
   45322 Gift, novelty and souvenir stores
    453220 Gift, novelty and souvenir stores
  4533 Used merchandise stores
   45331 Used merchandise stores
    453310 Used merchandise stores
  4539 Other miscellaneous store retailers
   45391 Pet and pet supplies stores
    453910 Pet and pet supplies stores
   45392 Art dealers
    453920 Art dealers
   45393 Mobile home dealers
    453930 Mobile home dealers
   45399 All other miscellaneous store retailers
    453992 Beer and wine-making supplies stores
    453999 All other miscellaneous store retailers (except beer and wine-making supplies stores)
 454 Non-store retailers
  4541 Electronic shopping and mail-order houses
   45411 Electronic shopping and mail-order houses
    454110 Electronic shopping and mail-order houses
  4542 Vending machine operators
   45421 Vending machine operators
    454210 Vending machine operators
  4543 Direct selling establishments
   45431 Fuel dealers
    454311 Heating oil dealers
    454312 Liquefied petroleum gas (bottled gas) dealers
    454319 Other fuel dealers
   45439 Other direct selling establishments
    454390 Other direct selling establishments
48-49 Transportation and warehousing
 481 Air transportation
  4811 Scheduled air transportation
   48111 Scheduled air transportation
    481110 Scheduled air transportation
  4812 Non-scheduled air transportation
   48121 Non-scheduled air transportation
    481214 Non-scheduled chartered air transportation
    481215 Non-scheduled specialty flying services
 482 Rail transportation
  4821 Rail transportation
   48211 Rail transportation
    482112 Short-haul freight rail transportation
    482113 Mainline freight rail transportation
    482114 Passenger rail transportation
 483 Water transportation
  4831 Deep sea, coastal and Great Lakes water transportation
   48311 Deep sea, coastal and Great Lakes water transportation
    483115 Deep sea, coastal and Great Lakes water transportation (except by ferries)
    483116 Deep sea, coastal and Great Lakes water transportation by ferries
  4832 Inland water transportation
   48321 Inland water transportation
    483213 Inland water transportation (except by ferries)
    483214 Inland water transportation by ferries
 484 Truck transportation
  4841 General freight trucking
   48411 General freight trucking, local
    484110 General freight trucking, local
   48412 General freight trucking, long distance
    484121 General freight trucking, long distance, truck-load
    484122 General freight trucking, long distance, less than truck-load
  4842 Specialized freight trucking
   48421 Used household and office goods moving
    484210 Used household and office goods moving
   48422 Specialized freight (except used goods) trucking, local
    484221 Bulk liquids trucking, local
    484222 Dry bulk materials trucking, local
    484223 Forest products trucking, local
    484229 Other specialized freight (except used goods) trucking, local
   48423 Specialized freight (except used goods) trucking, long distance
    484231 Bulk liquids trucking, long distance
    484232 Dry bulk materials trucking, long distance
    484233 Forest products trucking, long distance
    484239 Other specialized freight (except used goods) trucking, long distance
 485 Transit and ground passenger transportation
  4851 Urban transit systems
   48511 Urban transit systems
    485110 Urban transit systems
  4852 Interurban and rural bus transportation
   48521 Interurban and rural bus transportation
    485210 Interurban and rural bus transportation
  4853 Taxi and limousine service
   48531 Taxi service
    485310 Taxi service
   48532 Limousine service
    485320 Limousine service
  4854 School and employee bus transportation
   48541 School and employee bus transportation
    485410 School and employee bus transportation
  4855 Charter bus industry
   48551 Charter bus industry
    485510 Charter bus industry
  4859 Other transit and ground passenger transportation
   48599 Other transit and ground passenger transportation
    485990 Other transit and ground passenger transportation
 486 Pipeline transportation
  4861 Pipeline transportation of crude oil
   48611 Pipeline transportation of crude oil
    486110 Pipeline transportation of crude oil
  4862 Pipeline transportation of natural gas
   48621 Pipeline transportation of natural gas
    486210 Pipeline transportation of natural gas
  4869 Other pipeline transportation
   48691 Pipeline transportation of refined petroleum products
    486910 Pipeline transportation of refined petroleum products
   48699 All other pipeline transportation
    486990 All other pipeline transportation
 487 Scenic and sightseeing transportation
  4871 Scenic and sightseeing transportation, land
   48711 Scenic and sightseeing transportation, land
    487110 Scenic and sightseeing transportation, land
  4872 Scenic and sightseeing transportation, water
   48721 Scenic and sightseeing transportation, water
    487210 Scenic and sightseeing transportation, water
  4879 Scenic and sightseeing transportation, other
   48799 Scenic and sightseeing transportation, other
    487990 Scenic and sightseeing transportation, other
 488 Support activities for transportation
  4881 Support activities for air transportation
   48811 Airport operations
    488111 Air traffic control
    488119 Other airport operations
   48819 Other support activities for air transportation
    488190 Other support activities for air transportation
  4882 Support activities for rail transportation
   48821 Support activities for rail transportation
    488210 Support activities for rail transportation
  4883 Support activities for water transportation
   48831 Port and harbour operations
    488310 Port and harbour operations
   48832 Marine cargo handling
    488320 Marine cargo handling
   48833 Navigational services to shipping
    488331 Marine salvage services
    488332 Ship piloting services
    488339 Other navigational services to shipping
   48839 Other support activities for water transportation
    488390 Other support activities for water transportation
  4884 Support activities for road transportation
   48841 Motor vehicle towing
    488410 Motor vehicle towing
   48849 Other support activities for road transportation
    488490 Other support activities for road transportation
  4885 Freight transportation arrangement
   48851 Freight transportation arrangement
    488511 Marine shipping agencies
    488519 Other freight transportation arrangement
  4889 Other support activities for transportation
   48899 Other support activities for transportation
    488990 Other support activities for transportation
 491 Postal service
  4911 Postal service
   49111 Postal service
    491110 Postal service
 492 Couriers and messengers
  4921 Couriers
   49211 Couriers
    492110 Couriers
  4922 Local messengers and local delivery
   49221 Local messengers and local delivery
    492210 Local messengers and local delivery
 493 Warehousing and storage
  4931 Warehousing and storage
   49311 General warehousing and storage
    493110 General warehousing and storage
   49312 Refrigerated warehousing and storage
    493120 Refrigerated warehousing and storage
   49313 Farm product warehousing and storage
    493130 Farm product warehousing and storage
   49319 Other warehousing and storage
    493190 Other warehousing and storage
51 Information and cultural industries
 511 Publishing industries (except internet)
  5111 Newspaper, periodical, book and directory publishers
   51111 Newspaper publishers
    511110 Newspaper publishers
   51112 Periodical publishers
    511120 Periodical publishers
   51113 Book publishers
    511130 Book publishers
   51114 Directory and mailing list publishers
    511140 Directory and mailing list publishers
   51119 Other publishers
    511190 Other publishers
  5112 Software publishers
   51121 Software publishers
    511211 Software publishers (except video game publishers)
    511212 Video game publishers
 512 Motion picture and sound recording industries
  5121 Motion picture and video industries
   51211 Motion picture and video production
    512110 Motion picture and video production
   51212 Motion picture and video distribution
    512120 Motion picture and video distribution
   51213 Motion picture and video exhibition
    512130 Motion picture and video exhibition
   51219 Post-production and other motion picture and video industries
    512190 Post-production and other motion picture and video industries
  5122 Sound recording industries
   51221 Record production
    512210 Record production
   51222 Integrated record production/distribution
    512220 Integrated record production/distribution
   51223 Music publishers
    512230 Music publishers
   51224 Sound recording studios
    512240 Sound recording studios
   51229 Other sound recording industries
    512290 Other sound recording industries
 515 Broadcasting (except internet)
  5151 Radio and television broadcasting
   51511 Radio broadcasting
    515110 Radio broadcasting
   51512 Television broadcasting
    515120 Television broadcasting
  5152 Pay and specialty television
   51521 Pay and specialty television
    515210 Pay and specialty television
 517 Telecommunications
  5171 Wired telecommunications carriers
   51711 Wired telecommunications carriers
    517111 Wired telecommunications carriers (except cable)
    517112 Cable and other program distribution
  5172 Wireless telecommunications carriers (except satellite)
   51721 Wireless telecommunications carriers (except satellite)
    517210 Wireless telecommunications carriers (except satellite)
  5174 Satellite telecommunications
   51741 Satellite telecommunications
    517410 Satellite telecommunications
  5179 Other telecommunications
   51791 Other telecommunications
    517910 Other telecommunications
 518 Data processing, hosting, and related services
  5182 Data processing, hosting, and related services
   51821 Data processing, hosting, and related services
    518210 Data processing, hosting, and related services
 519 Other information services
  5191 Other information services
   51911 News syndicates
    519110 News syndicates
   51912 Libraries and archives
    519121 Libraries
    519122 Archives
   51913 Internet publishing and broadcasting, and web search portals
    519130 Internet publishing and broadcasting and web search portals
   51919 All other information services
    519190 All other information services
52 Finance and insurance
 521 Monetary authorities - central bank
  5211 Monetary authorities - central bank
   52111 Monetary authorities - central bank
    521110 Monetary authorities - central bank
 522 Credit intermediation and related activities
  5221 Depository credit intermediation
   52211 Banking
    522111 Personal and commercial banking industry
    522112 Corporate and institutional banking industry
   52213 Local credit unions
    522130 Local credit unions
   52219 Other depository credit intermediation
    522190 Other depository credit intermediation
  5222 Non-depository credit intermediation
   52221 Credit card issuing
    522210 Credit card issuing
   52222 Sales financing
    522220 Sales financing
   52229 Other non-depository credit intermediation
    522291 Consumer lending
    522299 All other non-depository credit intermediation
  5223 Activities related to credit intermediation
   52231 Mortgage and non-mortgage loan brokers
    522310 Mortgage and non-mortgage loan brokers
   52232 Financial transactions processing, reserve and clearing house activities
    522321 Central credit unions
    522329 Other financial transactions processing and clearing house activities
   52239 Other activities related to credit intermediation
    522390 Other activities related to credit intermediation
 523 Securities, commodity contracts, and other financial investment and related activities
  5231 Securities and commodity contracts intermediation and brokerage
   52311 Investment banking and securities dealing
    523110 Investment banking and securities dealing
   52312 Securities brokerage
    523120 Securities brokerage
   52313 Commodity contracts dealing
    523130 Commodity contracts dealing
   52314 Commodity contracts brokerage
    523140 Commodity contracts brokerage
  5232 Securities and commodity exchanges
   52321 Securities and commodity exchanges
    523210 Securities and commodity exchanges
  5239 Other financial investment activities
   52391 Miscellaneous intermediation
    523910 Miscellaneous intermediation
   52392 Portfolio management
    523920 Portfolio management
   52393 Investment advice
    523930 Investment advice
   52399 All other financial investment activities
    523990 All other financial investment activities
 524 Insurance carriers and related activities
  5241 Insurance carriers
   52411 Direct life, health and medical insurance carriers
    524111 Direct individual life, health and medical insurance carriers
    524112 Direct group life, health and medical insurance carriers
   52412 Direct insurance (except life, health and medical) carriers
    524121 Direct general property and casualty insurance carriers
    524122 Direct, private, automobile insurance carriers
    524123 Direct, public, automobile insurance carriers
    524124 Direct property insurance carriers
    524125 Direct liability insurance carriers
    524129 Other direct insurance (except life, health and medical) carriers
   52413 Reinsurance carriers
    524131 Life reinsurance carriers
    524132 Accident and sickness reinsurance carriers
    524133 Automobile reinsurance carriers
    524134 Property reinsurance carriers
    524135 Liability reinsurance carriers
    524139 General and other reinsurance carriers
  5242 Agencies, brokerages and other insurance related activities
   52421 Insurance agencies and brokerages
    524210 Insurance agencies and brokerages
   52429 Other insurance related activities
    524291 Claims adjusters
    524299 All other insurance related activities
 526 Funds and other financial vehicles
  5261 Pension funds
   52611 Pension funds
    526111 Trusteed pension funds
    526112 Non-trusteed pension funds
  5269 Other funds and financial vehicles
   52691 Open-end investment funds
    526911 Equity funds - Canadian
    526912 Equity funds - foreign
    526913 Mortgage funds
    526914 Money market funds
    526915 Bond and income / dividend funds - Canadian
    526916 Bond and income / dividend funds - foreign
    526917 Balanced funds / asset allocation funds
    526919 Other open-ended funds
   52693 Segregated (except pension) funds
    526930 Segregated (except pension) funds
   52698 All other funds and financial vehicles
    526981 Securitization vehicles
    526989 All other miscellaneous funds and financial vehicles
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
54 Professional, scientific and technical services
 541 Professional, scientific and technical services
  5411 Legal services
   54111 Offices of lawyers
    541110 Offices of lawyers
   54112 Offices of notaries
    541120 Offices of notaries
   54119 Other legal services
    541190 Other legal services
  5412 Accounting, tax preparation, bookkeeping and payroll services
   54121 Accounting, tax preparation, bookkeeping and payroll services
    541212 Offices of accountants
    541213 Tax preparation services
    541215 Bookkeeping, payroll and related services
  5413 Architectural, engineering and related services
   54131 Architectural services
    541310 Architectural services
   54132 Landscape architectural services
    541320 Landscape architectural services
   54133 Engineering services
    541330 Engineering services
   54134 Drafting services
    541340 Drafting services
   54135 Building inspection services
    541350 Building inspection services
   54136 Geophysical surveying and mapping services
    541360 Geophysical surveying and mapping services
   54137 Surveying and mapping (except geophysical) services
    541370 Surveying and mapping (except geophysical) services
   54138 Testing laboratories
    541380 Testing laboratories
  5414 Specialized design services
   54141 Interior design services
    541410 Interior design services
   54142 Industrial design services
    541420 Industrial design services
   54143 Graphic design services
    541430 Graphic design services
   54149 Other specialized design services
    541490 Other specialized design services
  5415 Computer systems design and related services
   54151 Computer systems design and related services
    541514 Computer systems design and related services (except video game design and development)
    541515 Video game design and development services
  5416 Management, scientific and technical consulting services
   54161 Management consulting services
    541611 Administrative management and general management consulting services
    541612 Human resources consulting services
    541619 Other management consulting services
   54162 Environmental consulting services
    541620 Environmental consulting services
   54169 Other scientific and technical consulting services
    541690 Other scientific and technical consulting services
  5417 Scientific research and development services
   54171 Research and development in the physical, engineering and life sciences
    541710 Research and development in the physical, engineering and life sciences
   54172 Research and development in the social sciences and humanities
    541720 Research and development in the social sciences and humanities
  5418 Advertising, public relations, and related services
   54181 Advertising agencies
    541810 Advertising agencies
   54182 Public relations services
    541820 Public relations services
   54183 Media buying agencies
    541830 Media buying agencies
   54184 Media representatives
    541840 Media representatives
   54185 Display advertising
    541850 Display advertising
   54186 Direct mail advertising
    541860 Direct mail advertising
   54187 Advertising material distribution services
    541870 Advertising material distribution services
   54189 Other services related to advertising
    541891 Specialty advertising distributors
    541899 All other services related to advertising
  5419 Other professional, scientific and technical services
   54191 Marketing research and public opinion polling
    541910 Marketing research and public opinion polling
   54192 Photographic services
    541920 Photographic services
   54193 Translation and interpretation services
    541930 Translation and interpretation services
   54194 Veterinary services
    541940 Veterinary services
   54199 All other professional, scientific and technical services
    541990 All other professional, scientific and technical services
55 Management of companies and enterprises
 551 Management of companies and enterprises
  5511 Management of companies and enterprises
   55111 Management of companies and enterprises
    551113 Holding companies
    551114 Head offices
56 Administrative and support, waste management and remediation services
 561 Administrative and support services
  5611 Office administrative services
   56111 Office administrative services
    561110 Office administrative services
  5612 Facilities support services
   56121 Facilities support services
    561210 Facilities support services
  5613 Employment services
   56131 Employment placement agencies and executive search services
    561310 Employment placement agencies and executive search services
   56132 Temporary help services
    561320 Temporary help services
   56133 Professional employer organizations
    561330 Professional employer organizations
  5614 Business support services
   56141 Document preparation services
    561410 Document preparation services
   56142 Telephone call centres
    561420 Telephone call centres
   56143 Business service centres
    561430 Business service centres
   56144 Collection agencies
    561440 Collection agencies
   56145 Credit bureaus
    561450 Credit bureaus
   56149 Other business support services
    561490 Other business support services
  5615 Travel arrangement and reservation services
   56151 Travel agencies
    561510 Travel agencies
   56152 Tour operators
    561520 Tour operators
   56159 Other travel arrangement and reservation services
    561590 Other travel arrangement and reservation services
  5616 Investigation and security services
   56161 Investigation, guard and armoured car services
    561611 Investigation services
    561612 Security guard and patrol services
    561613 Armoured car services
   56162 Security systems services
    561621 Security systems services (except locksmiths)
    561622 Locksmiths
  5617 Services to buildings and dwellings
   56171 Exterminating and pest control services
    561710 Exterminating and pest control services
   56172 Janitorial services
    561721 Window cleaning services
    561722 Janitorial services (except window cleaning)
   56173 Landscaping services
    561730 Landscaping services
   56174 Carpet and upholstery cleaning services
    561740 Carpet and upholstery cleaning services
   56179 Other services to buildings and dwellings
    561791 Duct and chimney cleaning services
    561799 All other services to buildings and dwellings
  5619 Other support services
   56191 Packaging and labelling services
    561910 Packaging and labelling services
   56192 Convention and trade show organizers
    561920 Convention and trade show organizers
   56199 All other support services
    561990 All other support services
 562 Waste management and remediation services
  5621 Waste collection
   56211 Waste collection
    562110 Waste collection
  5622 Waste treatment and disposal
   56221 Waste treatment and disposal
    562210 Waste treatment and disposal
  5629 Remediation and other waste management services
   56291 Remediation services
    562910 Remediation services
   56292 Material recovery facilities
    562920 Material recovery facilities
   56299 All other waste management services
    562990 All other waste management services
61 Educational services
 611 Educational services
  6111 Elementary and secondary schools
   61111 Elementary and secondary schools
    611110 Elementary and secondary schools
  6112 Community colleges and C.E.G.E.P.s
   61121 Community colleges and C.E.G.E.P.s
    611210 Community colleges and C.E.G.E.P.s
  6113 Universities
   61131 Universities
    611310 Universities
  6114 Business schools and computer and management training
   61141 Business and secretarial schools
    611410 Business and secretarial schools
   61142 Computer training
    611420 Computer training
   61143 Professional and management development training
    611430 Professional and management development training
  6115 Technical and trade schools
   61151 Technical and trade schools
    611510 Technical and trade schools
  6116 Other schools and instruction
   61161 Fine arts schools
    611610 Fine arts schools
   61162 Athletic instruction
    611620 Athletic instruction
   61163 Language schools
    611630 Language schools
   61169 All other schools and instruction
    611690 All other schools and instruction
  6117 Educational support services
   61171 Educational support services
    611710 Educational support services
62 Health care and social assistance
 621 Ambulatory health care services
  6211 Offices of physicians
   62111 Offices of physicians
    621110 Offices of physicians
  6212 Offices of dentists
   62121 Offices of dentists
    621210 Offices of dentists
  6213 Offices of other health practitioners
   62131 Offices of chiropractors
    621310 Offices of chiropractors
   62132 Offices of optometrists
    621320 Offices of optometrists
   62133 Offices of mental health practitioners (except physicians)
    621330 Offices of mental health practitioners (except physicians)
   62134 Offices of physical, occupational, and speech therapists and audiologists
    621340 Offices of physical, occupational, and speech therapists and audiologists
   62139 Offices of all other health practitioners
    621390 Offices of all other health practitioners
  6214 Out-patient care centres
   62141 Family planning centres
    621410 Family planning centres
   62142 Out-patient mental health and substance abuse centres
    621420 Out-patient mental health and substance abuse centres
   62149 Other out-patient care centres
    621494 Community health centres
    621499 All other out-patient care centres
  6215 Medical and diagnostic laboratories
   62151 Medical and diagnostic laboratories
    621510 Medical and diagnostic laboratories
  6216 Home health care services
   62161 Home health care services
    621610 Home health care services
  6219 Other ambulatory health care services
   62191 Ambulance services
    621911 Ambulance (except air ambulance) services
    621912 Air ambulance services
   62199 All other ambulatory health care services
    621990 All other ambulatory health care services
 622 Hospitals
  6221 General medical and surgical hospitals
   62211 General medical and surgical hospitals
    622111 General (except paediatric) hospitals
    622112 Paediatric hospitals
  6222 Psychiatric and substance abuse hospitals
   62221 Psychiatric and substance abuse hospitals
    622210 Psychiatric and substance abuse hospitals
  6223 Specialty (except psychiatric and substance abuse) hospitals
   62231 Specialty (except psychiatric and substance abuse) hospitals
    622310 Specialty (except psychiatric and substance abuse) hospitals
 623 Nursing and residential care facilities
  6231 Nursing care facilities
   62311 Nursing care facilities
    623110 Nursing care facilities
  6232 Residential developmental handicap, mental health and substance abuse facilities
   62321 Residential developmental handicap facilities
    623210 Residential developmental handicap facilities
   62322 Residential mental health and substance abuse facilities
    623221 Residential substance abuse facilities
    623222 Homes for the psychiatrically disabled
  6233 Community care facilities for the elderly
   62331 Community care facilities for the elderly
    623310 Community care facilities for the elderly
  6239 Other residential care facilities
   62399 Other residential care facilities
    623991 Transition homes for women
    623992 Homes for emotionally disturbed children
    623993 Homes for the physically handicapped or disabled
    623999 All other residential care facilities
 624 Social assistance
  6241 Individual and family services
   62411 Child and youth services
    624110 Child and youth services
   62412 Services for the elderly and persons with disabilities
    624120 Services for the elderly and persons with disabilities
   62419 Other individual and family services
    624190 Other individual and family services
  6242 Community food and housing, and emergency and other relief services
   62421 Community food services
    624210 Community food services
   62422 Community housing services
    624220 Community housing services
   62423 Emergency and other relief services
    624230 Emergency and other relief services
  6243 Vocational rehabilitation services
   62431 Vocational rehabilitation services
    624310 Vocational rehabilitation services
  6244 Child day-care services
   62441 Child day-care services
    624410 Child day-care services
71 Arts, entertainment and recreation
 711 Performing arts, spectator sports and related industries
  7111 Performing arts companies
   71111 Theatre companies and dinner theatres
    711111 Theatre (except musical) companies
    711112 Musical theatre and opera companies
   71112 Dance companies
    711120 Dance companies
   71113 Musical groups and artists
    711130 Musical groups and artists
   71119 Other performing arts companies
    711190 Other performing arts companies
  7112 Spectator sports
   71121 Spectator sports
    711211 Sports teams and clubs
    711213 Horse race tracks
    711218 Other spectator sports
  7113 Promoters (presenters) of performing arts, sports and similar events
   71131 Promoters (presenters) of performing arts, sports and similar events with facilities
    711311 Live theatres and other performing arts presenters with facilities
    711319 Sports stadiums and other presenters with facilities
   71132 Promoters (presenters) of performing arts, sports and similar events without facilities
    711321 Performing arts promoters (presenters) without facilities
    711322 Festivals without facilities
    711329 Sports presenters and other presenters without facilities
  7114 Agents and managers for artists, athletes, entertainers and other public figures
   71141 Agents and managers for artists, athletes, entertainers and other public figures
    711410 Agents and managers for artists, athletes, entertainers and other public figures
  7115 Independent artists, writers and performers
   71151 Independent artists, writers and performers
    711511 Independent visual artists and artisans
    711512 Independent actors, comedians and performers
    711513 Independent writers and authors
 712 Heritage institutions
  7121 Heritage institutions
   71211 Museums
    712111 Non-commercial art museums and galleries
    712115 History and science museums
    712119 Other museums
   71212 Historic and heritage sites
    712120 Historic and heritage sites
   71213 Zoos and botanical gardens
    712130 Zoos and botanical gardens
   71219 Nature parks and other similar institutions
    712190 Nature parks and other similar institutions
 713 Amusement, gambling and recreation industries
  7131 Amusement parks and arcades
   71311 Amusement and theme parks
    713110 Amusement and theme parks
   71312 Amusement arcades
    713120 Amusement arcades
  7132 Gambling industries
   71321 Casinos (except casino hotels)
    713210 Casinos (except casino hotels)
   71329 Other gambling industries
    713291 Lotteries
    713299 All other gambling industries
  7139 Other amusement and recreation industries
   71391 Golf courses and country clubs
    713910 Golf courses and country clubs
   71392 Skiing facilities
    713920 Skiing facilities
   71393 Marinas
    713930 Marinas
   71394 Fitness and recreational sports centres
    713940 Fitness and recreational sports centres
   71395 Bowling centres
    713950 Bowling centres
   71399 All other amusement and recreation industries
    713990 All other amusement and recreation industries
72 Accommodation and food services
 721 Accommodation services
  7211 Traveller accommodation
   72111 Hotels (except casino hotels) and motels
    721111 Hotels
    721112 Motor hotels
    721113 Resorts
    721114 Motels
   72112 Casino hotels
    721120 Casino hotels
   72119 Other traveller accommodation
    721191 Bed and breakfast
    721192 Housekeeping cottages and cabins
    721198 All other traveller accommodation
  7212 Recreational vehicle (RV) parks and recreational camps
   72121 Recreational vehicle (RV) parks and recreational camps
    721211 Recreational vehicle (RV) parks and campgrounds
    721212 Hunting and fishing camps
    721213 Recreational (except hunting and fishing) and vacation camps
  7213 Rooming and boarding houses
   72131 Rooming and boarding houses
    721310 Rooming and boarding houses
 722 Food services and drinking places
  7223 Special food services
   72231 Food service contractors
    722310 Food service contractors
   72232 Caterers
    722320 Caterers
   72233 Mobile food services
    722330 Mobile food services
  7224 Drinking places (alcoholic beverages)
   72241 Drinking places (alcoholic beverages)
    722410 Drinking places (alcoholic beverages)
  7225 Full-service restaurants and limited-service eating places
   72251 Full-service restaurants and limited-service eating places
    722511 Full-service restaurants
    722512 Limited-service eating places
81 Other services (except public administration)
 811 Repair and maintenance
  8111 Automotive repair and maintenance
   81111 Automotive mechanical and electrical repair and maintenance
    811111 General automotive repair
    811112 Automotive exhaust system repair
    811119 Other automotive mechanical and electrical repair and maintenance
   81112 Automotive body, paint, interior and glass repair
    811121 Automotive body, paint and interior repair and maintenance
    811122 Automotive glass replacement shops
   81119 Other automotive repair and maintenance
    811192 Car washes
    811199 All other automotive repair and maintenance
  8112 Electronic and precision equipment repair and maintenance
   81121 Electronic and precision equipment repair and maintenance
    811210 Electronic and precision equipment repair and maintenance
  8113 Commercial and industrial machinery and equipment (except automotive and electronic) repair and maintenance
   81131 Commercial and industrial machinery and equipment (except automotive and electronic) repair and maintenance
    811310 Commercial and industrial machinery and equipment (except automotive and electronic) repair and maintenance
  8114 Personal and household goods repair and maintenance
   81141 Home and garden equipment and appliance repair and maintenance
    811411 Home and garden equipment repair and maintenance
    811412 Appliance repair and maintenance
   81142 Reupholstery and furniture repair
    811420 Reupholstery and furniture repair
   81143 Footwear and leather goods repair
    811430 Footwear and leather goods repair
   81149 Other personal and household goods repair and maintenance
    811490 Other personal and household goods repair and maintenance
 812 Personal and laundry services
  8121 Personal care services
   81211 Hair care and esthetic services
    812114 Barber shops
    812115 Beauty salons
    812116 Unisex hair salons
   81219 Other personal care services
    812190 Other personal care services
  8122 Funeral services
   81221 Funeral homes
    812210 Funeral homes
   81222 Cemeteries and crematoria
    812220 Cemeteries and crematoria
  8123 Dry cleaning and laundry services
   81231 Coin-operated laundries and dry cleaners
    812310 Coin-operated laundries and dry cleaners
   81232 Dry cleaning and laundry services (except coin-operated)
    812320 Dry cleaning and laundry services (except coin-operated)
   81233 Linen and uniform supply
    812330 Linen and uniform supply
  8129 Other personal services
   81291 Pet care (except veterinary) services
    812910 Pet care (except veterinary) services
   81292 Photo finishing services
    812921 Photo finishing laboratories (except one-hour)
    812922 One-hour photo finishing
   81293 Parking lots and garages
    812930 Parking lots and garages
   81299 All other personal services
    812990 All other personal services
 813 Religious, grant-making, civic, and professional and similar organizations
  8131 Religious organizations
   81311 Religious organizations
    813110 Religious organizations
  8132 Grant-making and giving services
   81321 Grant-making and giving services
    813210 Grant-making and giving services
  8133 Social advocacy organizations
   81331 Social advocacy organizations
    813310 Social advocacy organizations
  8134 Civic and social organizations
   81341 Civic and social organizations
    813410 Civic and social organizations
  8139 Business, professional, labour and other membership organizations
   81391 Business associations
    813910 Business associations
   81392 Professional organizations
    813920 Professional organizations
   81393 Labour organizations
    813930 Labour organizations
   81394 Political organizations
    813940 Political organizations
   81399 Other membership organizations
    813990 Other membership organizations
 814 Private households
  8141 Private households
   81411 Private households
    814110 Private households
91 Public administration
 911 Federal government public administration
  9111 Defence services
   91111 Defence services
    911110 Defence services
  9112 Federal protective services
   91121 Federal courts of law
    911210 Federal courts of law
   91122 Federal correctional services
    911220 Federal correctional services
   91123 Federal police services
    911230 Federal police services
   91124 Federal regulatory services
    911240 Federal regulatory services
   91129 Other federal protective services
    911290 Other federal protective services
  9113 Federal labour, employment and immigration services
   91131 Federal labour and employment services
    911310 Federal labour and employment services
   91132 Immigration services
    911320 Immigration services
   91139 Other federal labour, employment and immigration services
    911390 Other federal labour, employment and immigration services
  9114 Foreign affairs and international assistance
   91141 Foreign affairs
    911410 Foreign affairs
   91142 International assistance
    911420 International assistance
  9119 Other federal government public administration
   91191 Other federal government public administration
    911910 Other federal government public administration
 912 Provincial and territorial public administration
  9121 Provincial protective services
   91211 Provincial courts of law
    912110 Provincial courts of law
   91212 Provincial correctional services
    912120 Provincial correctional services
   91213 Provincial police services
    912130 Provincial police services
   91214 Provincial fire-fighting services
    912140 Provincial fire-fighting services
   91215 Provincial regulatory services
    912150 Provincial regulatory services
   91219 Other provincial protective services
    912190 Other provincial protective services
  9122 Provincial labour and employment services
   91221 Provincial labour and employment services
    912210 Provincial labour and employment services
  9129 Other provincial and territorial public administration
   91291 Other provincial and territorial public administration
    912910 Other provincial and territorial public administration
 913 Local, municipal and regional public administration
  9131 Municipal protective services
   91311 Municipal courts of law
    913110 Municipal courts of law
   91312 Municipal correctional services
    913120 Municipal correctional services
   91313 Municipal police services
    913130 Municipal police services
   91314 Municipal fire-fighting services
    913140 Municipal fire-fighting services
   91315 Municipal regulatory services
    913150 Municipal regulatory services
   91319 Other municipal protective services
    913190 Other municipal protective services
  9139 Other local, municipal and regional public administration
   91391 Other local, municipal and regional public administration
    913910 Other local, municipal and regional public administration
 914 Aboriginal public administration
  9141 Aboriginal public administration
   91411 Aboriginal public administration
    914110 Aboriginal public administration
 919 International and other extra-territorial public administration
  9191 International and other extra-territorial public administration
   91911 International and other extra-territorial public administration
    919110 International and other extra-territorial public administration
