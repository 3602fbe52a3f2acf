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
