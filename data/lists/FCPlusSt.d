1000 Cash and deposits
1001 Cash
1002 Deposits in Canadian banks and institutions - Canadian currency
1003 Deposits in Canadian banks and institutions - foreign currency
1004 Deposits in foreign banks - Canadian currency
1005 Deposits in foreign banks - foreign currency
1006 Credit union central deposits
1007 Other cash like instruments
1060 Accounts receivable
1061 Allowance for doubtful accounts
1062 Trade accounts receivable
1063 Allowance for doubtful trade accounts receivable
1064 Trade accounts receivable from related parties
1065 Allowance for doubtful trade accounts receivable from related parties
1066 Taxes receivable
1067 Interest receivable
1068 Holdbacks receivable
1069 Leases receivable
1070 Allowance for doubtful amounts contained in leases receivable
1071 Accounts receivable from employees
1072 Allowance for doubtful accounts receivable from employees
1073 Amounts receivable from members of NPOs
1120 Inventories
1121 Inventory of goods for sale
1122 Inventory parts and supplies
1123 Inventory properties
1124 Inventory of aggregates
1125 Work in progress
1126 Raw materials
1127 Inventory of securities
1180 Short-term investments
1181 Canadian term deposits
1182 Canadian shares
1183 Canadian bonds
1184 Canadian treasury bills
1185 Securities purchased under resale agreements
1186 Other short-term Canadian investments
1187 Short-term foreign investments
1240 Loans and notes receivable
1241 Demand loans receivable
1242 Other loans receivable
1243 Notes receivable
1244 Mortgages receivable
1300 Due from shareholder(s)/director(s)
1301 Due from individual shareholder(s)
1302 Due from corporate shareholder(s)
1303 Due from director(s)
1360 Investment in joint venture(s)/partnership(s)
1380 Due from joint venture(s)/partnership(s)
1400 Due from/investment in related parties
1401 Demand notes from related parties
1402 Interest receivable from related parties
1403 Loans/advances due from related parties
1460 Customers' liability under acceptances
1480 Other current assets
1481 Deferred income taxes
1482 Accrued investment income
1483 Taxes recoverable/refundable
1484 Prepaid expenses
1485 Drilling advances
1486 Security/tender deposits
1599 Total current assets
1600 Land
1601 Land improvements
1602 Accumulated amortization of land improvements
1620 Depletable assets
1621 Accumulated amortization of depletable assets
1622 Petroleum and natural gas properties
1623 Accumulated amortization of petroleum and natural gas properties
1624 Mining properties
1625 Accumulated amortization of mining properties
1626 Deferred exploration and development charges
1627 Accumulated amortization of deferred exploration and development charges
1628 Quarries
1629 Accumulated amortization of quarries
1630 Gravel pits
1631 Accumulated amortization of gravel pits
1632 Timber limits
1633 Accumulated amortization of timber limits
1680 Buildings
1681 Accumulated amortization of buildings
1682 Manufacturing and processing plant
1683 Accumulated amortization of manufacturing and processing plant
1684 Buildings under construction
1740 Machinery, equipment, furniture, and fixtures
1741 Accumulated amortization of machinery, equipment, furniture, and fixtures
1742 Motor vehicles
1743 Accumulated amortization of motor vehicles
1744 Tools and dies
1745 Accumulated amortization of tools and dies
1746 Construction and excavating equipment
1747 Accumulated amortization of construction and excavating equipment
1748 Forestry and logging equipment
1749 Accumulated amortization of forestry and logging equipment
1750 Fishing gear and nets
1751 Accumulated amortization of fishing gear and nets
1752 Mining equipment
1753 Accumulated amortization of mining equipment
1754 Oil and gas systems
1755 Accumulated amortization of oil and gas systems
1756 Production equipment for resource industries
1757 Accumulated amortization of production equipment for resource industries
1758 Production equipment for other than resource industries
1759 Accumulated amortization of production equipment for other than resource industries
1760 Exploration equipment
1761 Accumulated amortization of exploration equipment
1762 Shipping equipment
1763 Accumulated amortization of shipping equipment
1764 Ships and boats
1765 Accumulated amortization of ships and boats
1766 Aircraft
1767 Accumulated amortization of aircraft
1768 Signs
1769 Accumulated amortization of signs
1770 Small tools
1771 Accumulated amortization of small tools
1772 Radio and communication equipment
1773 Accumulated amortization of radio and communication equipment
1774 Computer equipment/software
1775 Accumulated amortization of computer equipment/software
1776 Musical instruments
1777 Accumulated amortization of musical instruments
1778 Satellites
1779 Accumulated amortization of satellites
1780 Earth stations
1781 Accumulated amortization of earth stations
1782 Machinery and equipment under construction
1783 Transportation equipment
1784 Accumulated amortization of transportation equipment
1785 Other machinery and equipment
1786 Accumulated amortization of other machinery and equipment
1787 Furniture and fixtures
1788 Accumulated amortization of furniture and fixtures
1900 Other tangible capital assets
1901 Accumulated amortization of other tangible capital assets
1902 Logging roads
1903 Accumulated amortization of logging roads
1904 Asphalt and parking areas
1905 Accumulated amortization of asphalt and parking areas
1906 Wharves
1907 Accumulated amortization of wharves
1908 Fences
1909 Accumulated amortization of fences
1910 Capital leases - buildings
1911 Accumulated amortization of capital leases - buildings
1912 Capital leases - equipment
1913 Accumulated amortization of capital leases - equipment
1914 Capital leases - vehicles
1915 Accumulated amortization of capital leases - vehicles
1916 Capital leases - others
1917 Accumulated amortization of capital leases - others
1918 Leasehold improvements
1919 Accumulated amortization of leasehold improvements
1920 Other capital assets under construction
1921 Campsites
1922 Accumulated amortization of campsites
2008 Total tangible capital assets
2009 Total accumulated amortization of tangible capital assets
2010 Intangible assets
2011 Accumulated amortization of intangible assets
2012 Goodwill
2013 Accumulated amortization of goodwill
2014 Quota
2015 Accumulated amortization of quota
2016 Licences
2017 Accumulated amortization of licences
2018 Incorporation costs
2019 Accumulated amortization of incorporation costs
2020 Trademarks/patents
2021 Accumulated amortization of trademarks/patents
2022 Customer lists
2023 Accumulated amortization of customer lists
2024 Rights
2025 Accumulated amortization of rights
2026 Research and development
2027 Accumulated amortization of research and development
2070 Resource rights
2071 Accumulated amortization of resource rights
2072 Timber rights
2073 Accumulated amortization of timber rights
2074 Mining rights
2075 Accumulated amortization of mining rights
2076 Oil and gas rights
2077 Accumulated amortization of oil and gas rights
2178 Total intangible capital assets
2179 Total accumulated amortization of intangible capital assets
2180 Due from shareholder(s)/director(s)
2181 Due from individual shareholder(s)
2182 Due from corporate shareholder(s)
2183 Due from director(s)
2190 Due from members
2200 Investment in joint venture(s)/partnership(s)
2220 Due from joint venture(s)/partnership(s)
2240 Due from/investment in related parties
2241 Due from/investment in Canadian related parties
2242 Shares in Canadian related corporations
2243 Loans/advances to Canadian related corporations
2244 Investment in Canadian related corporations at cost
2245 Investment in Canadian related corporations at equity
2246 Due from/investment in foreign related parties
2247 Shares in foreign related corporations
2248 Loans/advances to foreign related corporations
2249 Investment in foreign related corporations at cost
2250 Investment in foreign related corporations at equity
2280 Investment in co-tenancy
2300 Long term investments
2301 Foreign shares
2302 Other types of foreign investments
2303 Canadian shares
2304 Government of Canada debt
2305 Canadian, provincial, and municipal government debt
2306 Canadian corporate bonds and debentures
2307 Debt securities
2308 Equity securities
2309 Securities purchased under resale agreements
2310 Central credit union shares
2311 Other Canadian long-term investments
2360 Long-term loans
2361 Mortgages
2362 Personal and credit card loans
2363 Business and government loans
2364 Line of credit
2420 Other long-term assets
2421 Deferred income taxes
2422 Deferred pension charges
2423 Deferred unrealized exchange losses
2424 Other deferred items/charges
2425 Accumulated amortization of deferred charges
2426 Reserve fund
2427 Cash surrender value of life insurance
2589 Total long-term assets
2590 Assets held in trust
2599 Total assets
2600 Bank overdraft
2620 Amounts payable and accrued liabilities
2621 Trade payables
2622 Trade payables to related parties
2623 Holdbacks payable
2624 Wages payable
2625 Management fees payable
2626 Bonuses payable
2627 Employee deductions payable
2628 Withholding taxes payable
2629 Interest payable
2630 Amounts payable to members of NPOs
2680 Taxes payable
2700 Short term debt
2701 Loans from Canadian banks
2702 Liability for securities sold short
2703 Liability for securities sold under repurchase agreements
2704 Gold and silver certificates
2705 Cheques and other items in transit
2706 Lien notes
2770 Deferred income
2780 Due to shareholder(s)/director(s)
2781 Due to individual shareholder(s)
2782 Due to corporate shareholder(s)
2783 Due to director(s)
2840 Due to joint venture(s)/partnership(s)
2860 Due to related parties
2861 Demand notes due to related parties
2862 Interest payable to related parties
2863 Advances due to related parties
2920 Current portion of long-term liability
2940 Bankers' acceptances
2960 Other current liabilities
2961 Deposits received
2962 Dividends payable
2963 Deferred income taxes
2964 Reserves for guarantees, warranties, or indemnities
2965 General provisions/reserves
2966 Crew shares
3139 Total current liabilities
3140 Long-term debt
3141 Mortgages
3142 Farm credit corporation loan
3143 Chartered bank loan
3144 Credit Union/Caisse Populaire loan
3145 Provincial government loan
3146 Supply company loan
3147 Private loan
3148 Central, league, and federation loans
3149 Line of credit
3150 Liability for securities sold short
3151 Liability for securities sold under repurchase agreements
3152 Lien notes
3200 Deposit liabilities of financial institutions
3210 Bonds and debentures
3220 Deferred income
3240 Deferred income taxes
3260 Due to shareholder(s)/director(s)
3261 Due to individual shareholder(s)
3262 Due to corporate shareholder(s)
3263 Due to director(s)
3270 Due to members
3280 Due to joint venture(s)/partnership(s)
3300 Due to related parties
3301 Amounts owing to related Canadian parties
3302 Amounts owing to related foreign parties
3320 Other long-term liabilities
3321 Long-term obligations/commitments/capital leases
3322 Reserves for guarantees, warranties, or indemnities
3323 Provision for site restoration
3324 Contributions to qualifying environmental trust
3325 General provisions/reserves
3326 Preference shares restated
3327 Member allocations
3328 Deferred revenue from incomplete contracts
3450 Total long-term liabilities
3460 Subordinated debt
3470 Amounts held in trust
3499 Total liabilities
3500 Common shares
3520 Preferred shares
3540 Contributed and other surplus
3541 Contributed surplus
3542 Appraisal surplus
3543 General reserve
3570 Head office account
3600 Retained earnings/deficit
3620 Total shareholder equity
3640 Total liabilities and shareholder equity
3660 Retained earnings/deficit - start
3680 Net income/loss
3700 Dividends declared
3701 Cash dividends
3702 Patronage dividends
3720 Prior period adjustments
3740 Other items affecting retained earnings
3741 Share redemptions
3742 Special reserves
3743 Currency adjustments
3744 Unusual revenue items
3745 Interfund transfer
3849 Retained earnings/deficit - end
8000 Trade sales of goods and services
8020 Sales of goods and services to related parties
8030 Interdivisional sales
8040 Sales from resource properties
8041 Petroleum and natural gas sales
8042 Petroleum and natural gas sales to related parties
8043 Gas marketing
8044 Processing revenue
8045 Pipeline revenue
8046 Seismic sales
8047 Mining revenue
8048 Coal revenue
8049 Oil sands revenue
8050 Royalty income
8051 Oil and gas partnership/joint venture income/loss
8052 Mining partnership/joint venture income/loss
8053 Other production revenue
8089 Total sales of goods and services
8090 Investment revenue
8091 Interest from foreign sources
8092 Interest from Canadian bonds and debentures
8093 Interest from Canadian mortgage loans
8094 Interest from other Canadian sources
8095 Dividend income
8096 Dividends from Canadian sources
8097 Dividends from foreign sources
8100 Interest income (financial institutions)
8101 Loan interest
8102 Securities interest
8103 Deposits with banks interest
8120 Commission revenue
8121 Commission income on real estate transactions
8140 Rental revenue
8141 Real estate rental revenue
8142 Film rental revenue
8150 Vehicle leasing
8160 Fishing revenue
8161 Fish products
8162 Other marine products
8163 Fishing grants, credits, and rebates
8164 Fishing subsidies
8165 Compensation for loss of fishing income or property
8166 Sharesman income
8210 Realized gains/losses on disposal of assets
8211 Realized gains/losses on sale of investments
8212 Realized gains/losses on sale of resource properties
8220 NPO amounts received
8221 Membership fees
8222 Assessments
8223 Gifts
8224 Gross sales and revenues from organizational activities
8230 Other revenue
8231 Foreign exchange gains/losses
8232 Income/loss of subsidiaries/affiliates
8233 Income/loss of other divisions
8234 Income/loss of joint ventures
8235 Income/loss of partnerships
8236 Realization of deferred revenues
8237 Royalty income other than resource
8238 Alberta royalty tax credits
8239 Management and administration fees
8240 Telecommunications revenue
8241 Consulting fees
8242 Subsidies and grants
8243 Sale of by-products
8244 Deposit services
8245 Credit services
8246 Card services
8247 Patronage dividends
8248 Insurance recoveries
8249 Expense recoveries
8250 Bad debt recoveries
8299 Total revenue
8300 Opening inventory
8301 Opening inventory - finished goods
8302 Opening inventory - raw materials
8303 Opening inventory - goods in process
8320 Purchases/cost of materials
8340 Direct wages
8350 Benefits on direct wages
8360 Trades and sub-contracts
8370 Production costs other than resource
8400 Resource production costs
8401 Pipeline operations
8402 Drilling
8403 Site restoration costs
8404 Gross overriding royalty
8405 Freehold royalties
8406 Other producing properties rental
8407 Prospect/geological
8408 Well operating, fuel and equipment
8409 Well abandonment and dry holes
8410 Other lease rentals
8411 Exploration expenses
8412 Development expenses
8435 Crown charges
8436 Crown royalties
8437 Crown lease rentals
8438 Freehold mineral tax
8439 Mining taxes
8440 Oil sand leases
8441 Saskatchewan resource surcharge
8450 Other direct costs
8451 Equipment hire and operation
8452 Log yard
8453 Forestry costs
8454 Logging road costs
8455 Stumpage costs
8456 Royalty costs
8457 Freight in and duty
8458 Inventory write down
8459 Direct cost amortization of tangible assets
8460 Direct cost amortization of natural resource assets
8461 Overhead expenses allocated to cost of sales
8500 Closing inventory
8501 Closing inventory - finished goods
8502 Closing inventory - raw materials
8503 Closing inventory - goods in process
8518 Cost of sales
8519 Gross profit/loss
8520 Advertising and promotion
8521 Advertising
8522 Donations
8523 Meals and entertainment
8524 Promotion
8570 Amortization of intangible assets
8590 Bad debt expense
8610 Loan losses
8611 Provision for loan losses
8620 Employee benefits
8621 Group insurance benefits
8622 Employer's portion of employee benefits
8623 Contributions to deferred income plans
8650 Amortization of natural resource assets
8670 Amortization of tangible assets
8690 Insurance
8691 Life insurance on executives
8710 Interest and bank charges
8711 Interest on short-term debt
8712 Interest on bonds and debentures
8713 Interest on mortgages
8714 Interest on long-term debt
8715 Bank charges
8716 Credit card charges
8717 Collection and credit costs
8740 Interest paid (financial institutions)
8741 Interest paid on deposits
8742 Interest paid on bonds and debentures
8760 Business taxes, licences, and memberships
8761 Memberships
8762 Business taxes
8763 Franchise fees
8764 Government fees
8780 New Brunswick tax on large corporations
8790 Nova Scotia tax on large corporations
8810 Office expenses
8811 Office stationery and supplies
8812 Office utilities
8813 Data processing
8860 Professional fees
8861 Legal fees
8862 Accounting fees
8863 Consulting fees
8864 Architect fees
8865 Appraisal fees
8866 Laboratory fees
8867 Medical fees
8868 Veterinary fees
8869 Brokerage fees
8870 Transfer fees
8871 Management and administration fees
8872 Refining and assay
8873 Registrar and transfer agent fees
8874 Restructuring costs
8875 Security commission fees
8876 Training expense
8877 Studio and recording
8910 Rental
8911 Real estate rental
8912 Occupancy costs
8913 Condominium fees
8914 Equipment rental
8915 Motor vehicle rentals
8916 Moorage (boat)
8917 Storage
8918 Quota rental
8960 Repairs and maintenance
8961 Repairs and maintenance - buildings
8962 Repairs and maintenance - vehicles
8963 Repairs and maintenance - boats
8964 Repairs and maintenance - machinery and equipment
9010 Other repairs and maintenance
9011 Machine shop expense
9012 Road costs
9013 Security
9014 Garbage removal
9060 Salaries and wages
9061 Commissions
9062 Crew share
9063 Bonuses
9064 Directors fees
9065 Management salaries
9066 Employee salaries
9110 Sub-contracts
9130 Supplies
9131 Small tools
9132 Shop expense
9133 Uniforms
9134 Laundry
9135 Food and catering
9136 Fishing gear
9137 Nets and traps
9138 Salt, bait, and ice
9139 Camp supplies
9150 Computer-related expenses
9151 Upgrade
9152 Internet
9180 Property taxes
9200 Travel expenses
9201 Meetings and conventions
9220 Utilities
9221 Electricity
9222 Water
9223 Heat
9224 Fuel costs
9225 Telephone and telecommunications
9270 Other expenses
9271 Cash over/short
9272 Reimbursement of parent company expense
9273 Selling expenses
9274 Shipping and warehouse expense
9275 Delivery, freight and express
9276 Warranty expenses
9277 Royalty expenses - resident
9278 Royalty expenses - non-resident
9279 Dumping charges
9280 Land fill fees
9281 Vehicle expenses
9282 Research and development
9283 Withholding taxes
9284 General and administrative expenses
9285 Interdivisional expenses
9286 Interfund transfer
9367 Total operating expenses
9368 Total expenses
9369 Net non-farming income
9370 Grains and oilseeds
9371 Wheat
9372 Oats
9373 Barley
9374 Mixed grains
9375 Corn
9376 Canola
9377 Flaxseed
9378 Soya beans
9379 Wheat board payments
9420 Other crop revenues
9421 Fruit
9422 Potatoes
9423 Vegetables
9424 Tobacco
9425 Greenhouse and nursery products
9426 Forage crops
9470 Livestock and animal products revenue
9471 Cattle
9472 Swine
9473 Poultry
9474 Sheep and lambs
9475 Pregnant mare urine (PMU)
9476 Milk and cream (excluding dairy subsidies)
9477 Eggs for consumption
9478 Hatching eggs
9479 Aquaculture (hatching and raising)
9480 Horses (breeding and meat)
9520 Other commodities
9521 Maple products
9522 Artificial insemination
9523 Semen production
9524 Embryo production
9540 Program payment revenues
9541 Dairy subsidies
9542 Crop insurance
9543 NISA payments
9544 Disaster Assistance Program payments
9570 Rebates
9571 Rebates - fuel
9572 Rebates - interest
9573 Rebates - property taxes
9574 Resales, rebates, GST for NISA eligible expenses
9575 Rebates, GST for NISA non-eligible expenses
9600 Other farm revenues/losses
9601 Custom or contract work
9602 Wood sales
9603 Horse racing
9604 Insurance proceeds
9605 Patronage dividends
9606 Rental income
9607 Interest income
9608 Dividend income
9609 Gains/losses on disposal of assets
9610 Gravel
9611 Trucking
9612 Resale of commodities purchased
9613 Leases (gas, oil, well, surface, etc.)
9614 Machine rentals
9615 Farming partnership income/loss
9616 Farming joint venture income/loss
9650 Non-farming income
9659 Total farm revenue
9660 Crop expenses
9661 Containers, twine and baling wire
9662 Fertilizers and lime
9663 Pesticides
9664 Seeds and plants
9665 Insurance premiums (crop) NISA ACS
9710 Livestock expenses
9711 Feed, supplements, straw, and bedding
9712 Livestock purchases
9713 Veterinary fees, medicine, and breeding fees
9714 Minerals and salts
9760 Machinery expenses
9761 Machinery insurance
9762 Machinery licences
9763 Machinery repairs
9764 Machinery fuel
9765 Machinery lease
9790 General farm expenses
9791 Amortization of tangible assets
9792 Advertising, marketing costs, and promotion
9793 Bad debt
9794 Benefits related to employee salaries
9795 Building repairs and maintenance
9796 Clearing, levelling, and draining land
9797 Crop insurance, Revenue Protection Program, and stabilization premiums
9798 Custom or contract work
9799 Electricity
9800 Fence repairs and maintenance
9801 Freight and trucking
9802 Heating fuel and curing fuel
9803 Insurance program overpayment recapture
9804 Other insurance premiums
9805 Interest and bank charges
9806 Marketing board fees
9807 Memberships/subscription fees
9808 Office expenses
9809 Professional fees
9810 Property taxes
9811 Rent - land and buildings
9812 Rent - machinery
9813 Other rental expenses
9814 Salaries and wages
9815 Salaries and wages other than spouse or dependants
9816 Salaries and wages paid to dependants
9817 Selling costs
9818 Supplies
9819 Motor vehicle expenses
9820 Small tools
9821 Soil testing
9822 Storage/drying
9823 Licences/permits
9824 Telephone
9825 Quota rental (tobacco, dairy)
9826 Gravel
9827 Purchases of commodities resold
9828 Salaries and wages paid to spouse
9829 Motor vehicle interest and leasing costs
9830 Prepared feed
9831 Custom feed
9832 Amortization of intangible assets
9833 Amortization of milk quota
9834 Travel expenses
9835 Capital/business taxes
9850 Non-farming expenses
9870 Net inventory adjustment
9898 Total farm expenses
9899 Net farm income
9970 Net income/loss before taxes and extraordinary items
9975 Extraordinary item(s)
9976 Legal settlements
9980 Unrealized gains/losses
9985 Unusual items
9990 Current income taxes
9995 Deferred income tax provision
9999 Net income/loss after taxes and extraordinary items
