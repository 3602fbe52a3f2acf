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
