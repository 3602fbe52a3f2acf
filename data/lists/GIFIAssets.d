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
